// Without WebGL (Qt's offscreen platform, some software-only machines) the page says so in words and
// still answers every script of the program from the data it was sent.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, runScript } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { pageScripts } from './support/page_scripts.mjs';
import { windingTrack } from './support/track.mjs';

const NO_WEBGL = 'La mappa non può essere mostrata: WebGL non è disponibile su questo computer.';

const waitForPage = (page) => page.waitForFunction(() => typeof window.loadTrack === 'function' && window.map && window.map.getSource);

describe('map page without WebGL', { skip: noBrowser }, () => {
  const fx = mapPageFixture({ webgl: false });
  const js = noBrowser ? null : pageScripts();

  test('shows the failure in words instead of a blank map', async () => {
    const { page, errors } = await fx.open({ waitForMap: false });
    await waitForPage(page);
    assert.equal(await page.isVisible('#map-message'), true);
    assert.equal((await page.textContent('#map-message .title')).trim(), NO_WEBGL);
    assert.deepEqual(errors, [], 'the failed start is handled, not thrown');
  });

  test('keeps the track data and answers the selection, move and position scripts', async () => {
    const { page, errors } = await fx.open({ waitForMap: false });
    await waitForPage(page);
    const points = windingTrack(25);
    await runScript(page, js.load_track(points));

    const data = await page.evaluate(() => ({
      points: window.map.getSource('track-points')._data,
      line: window.map.getSource('track-line')._data,
    }));
    assert.equal(data.points.features.length, 25);
    assert.deepEqual(data.points.features[7].properties, { id: 7, waypoint: points[7].flag });
    assert.deepEqual(data.line.geometry.coordinates[24], [points[24].lon, points[24].lat]);

    assert.equal(await runScript(page, js.selected_index()), null);
    await runScript(page, js.focus_point(7));
    assert.equal(await runScript(page, js.selected_index()), 7, 'a point chosen in the roadbook is the selection');
    await runScript(page, js.clear_selection());
    assert.equal(await runScript(page, js.selected_index()), null);

    await runScript(page, js.move_mode_start());
    assert.equal(await runScript(page, js.read_move_target()), null);
    await runScript(page, js.clear_move_target());
    await runScript(page, js.move_mode_stop());
    assert.equal(await runScript(page, js.read_cursor()), null);
    assert.equal(await runScript(page, js.read_lnglat_at(100, 100)), null);
    await runScript(page, js.toggle_labels(false));
    await runScript(page, js.set_outdoor());

    // The program waits for 'idle' to frame a new track: it must come (and framing do nothing).
    await runScript(page, js.recenter_when_idle());
    await page.evaluate(() => new Promise((resolve) => window.map.once('idle', resolve)));
    assert.deepEqual(errors, []);
  });

  test('a new track keeps the selected position, as with the map', async () => {
    const { page } = await fx.open({ waitForMap: false });
    await waitForPage(page);
    await runScript(page, js.load_track(windingTrack(25)));
    await runScript(page, js.focus_point(20));
    await runScript(page, js.load_track(windingTrack(10)));
    assert.equal(await runScript(page, js.selected_index()), null, 'position 20 no longer exists');
  });
});

describe('map page with its map library missing', { skip: noBrowser }, () => {
  const fx = mapPageFixture({ override: (path) => (path === '/lib/maplibre-gl.js' ? { status: 404 } : null) });
  const js = noBrowser ? null : pageScripts();

  test('names the missing library and still keeps the data', async () => {
    const { page } = await fx.open({ waitForMap: false });
    await waitForPage(page);
    assert.match(await page.textContent('#map-message .title'), /manca la libreria della mappa \(lib\/maplibre-gl\.js\)/);
    await runScript(page, js.load_track(windingTrack(5)));
    await runScript(page, js.focus_point(2));
    assert.equal(await runScript(page, js.selected_index()), 2);
  });
});
