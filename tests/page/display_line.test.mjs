// The line the map library draws (data/mappa_display.js): thinned for the zoom, only around the view
// when long, while the page's data keeps every point. In Node for the model, in the browser for the
// page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import vm from 'node:vm';
import { noBrowser, runScript, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { pageScripts } from './support/page_scripts.mjs';
import { repoRoot } from './support/program_dir.mjs';
import { longTrack } from './support/track.mjs';

function loadModels() {
  const context = vm.createContext({ Float64Array, Uint8Array, Math, Number, Array, isFinite, Infinity, NaN });
  for (const f of ['mappa_track.js', 'mappa_display.js']) vm.runInContext(readFileSync(join(repoRoot, 'data', f), 'utf8'), context);
  return { Track: context.MarvaneTrack, Display: context.MarvaneDisplay };
}

const { Track, Display } = loadModels();
const js = pageScripts();

// Screen pixels between two Mercator positions at a zoom.
const pixels = (track, i, j, zoom) =>
  Math.hypot(track.mercX[i] - track.mercX[j], track.mercY[i] - track.mercY[j]) * 512 * 2 ** zoom;

const WORLD = [[-180, -85], [180, 85]];

describe('drawn line model', () => {
  const points = longTrack(200000);
  const track = Track.build(points);
  const index = new Map(track.line.geometry.coordinates.map((c, i) => [c, i]));

  test('thinned for the zoom: ends kept, in track order, every left-out point within half a pixel', () => {
    for (const zoom of [4, 9, 13]) {
      const drawn = Display.line(track, zoom, null);
      assert.equal(drawn.feature.geometry.type, 'LineString');
      const kept = drawn.feature.geometry.coordinates.map((c) => index.get(c));
      assert.equal(kept[0], 0);
      assert.equal(kept[kept.length - 1], points.length - 1);
      assert.ok(kept.length < points.length, `zoom ${zoom}: ${kept.length} points`);
      for (let k = 1; k < kept.length; k++) {
        assert.ok(kept[k] > kept[k - 1]);
        // Every point left out lies within the tolerance of the point drawn before it.
        for (let i = kept[k - 1] + 1; i < kept[k]; i++) assert.ok(pixels(track, i, kept[k - 1], zoom) < 0.5, `zoom ${zoom}, point ${i}`);
      }
    }
    assert.ok(Display.line(track, 4, null).count < Display.line(track, 13, null).count, 'more points further in');
  });

  test('when even the thinned line is long, only the pieces around the view, each leaving it', () => {
    const zoom = 17;
    const centre = points[100000];
    const d = 0.002;
    const view = [[centre.lon - d, centre.lat - d], [centre.lon + d, centre.lat + d]];
    const whole = Display.line(track, zoom, null);
    assert.ok(whole.count > Display.MAX_DRAWN_POINTS, 'the test needs a long thinned line');
    const drawn = Display.line(track, zoom, view);
    assert.equal(drawn.feature.geometry.type, 'MultiLineString');
    assert.ok(drawn.count > 0 && drawn.count < Display.MAX_DRAWN_POINTS);
    const parts = drawn.feature.geometry.coordinates;
    for (const part of parts) {
      const ids = part.map((c) => index.get(c));
      for (let k = 1; k < ids.length; k++) assert.ok(ids[k] > ids[k - 1]);
    }
    // Every point of the track in the view is on the line or within the tolerance of a point drawn.
    const drawnIds = new Set(parts.flat().map((c) => index.get(c)));
    const inView = (p) => p.lon >= view[0][0] && p.lon <= view[1][0] && p.lat >= view[0][1] && p.lat <= view[1][1];
    let checked = 0;
    let last = null;
    for (let i = 0; i < points.length; i++) {
      if (drawnIds.has(i)) last = i;
      if (!inView(points[i])) continue;
      checked++;
      assert.ok(last !== null && pixels(track, i, last, zoom) < 0.5, `point ${i} in view is not drawn`);
    }
    assert.ok(checked > 0);
  });

  test('a drawn line serves the same zoom level and views inside its area, no other', () => {
    const centre = points[50000];
    const d = 0.002;
    const view = [[centre.lon - d, centre.lat - d], [centre.lon + d, centre.lat + d]];
    const clipped = Display.line(track, 17.2, view);
    assert.equal(Display.serves(clipped, 17.7, view), true);
    assert.equal(Display.serves(clipped, 18.1, view), false, 'another zoom level');
    const moved = [[view[0][0] + 3 * d, view[0][1]], [view[1][0] + 3 * d, view[1][1]]];
    assert.equal(Display.serves(clipped, 17.2, moved), false, 'panned out of the area drawn');
    const whole = Display.line(track, 5.5, WORLD);
    assert.equal(Display.serves(whole, 5.1, moved), true, 'the whole line serves any view of its zoom');
    assert.equal(Display.serves(null, 5, WORLD), false);
  });
});

describe('drawn line in the page', { skip: noBrowser }, () => {
  const fx = mapPageFixture();

  test('the map is given the thinned line while the page data keeps every point', async () => {
    const { page, errors } = await fx.open();
    const points = longTrack(100000);
    await page.evaluate(() => {
      const source = window.map.getSource('track-line');
      const setData = source.setData.bind(source);
      window.__drawn = [];
      source.setData = (data) => {
        window.__last = data;
        const g = data.geometry;
        window.__drawn.push(g.type === 'LineString' ? g.coordinates.length : g.coordinates.flat().length);
        return setData(data);
      };
    });
    await runScript(page, js.load_track_packed(points));
    await runScript(page, js.recenter_when_idle());
    await settle(page);
    await settle(page);
    const seen = await page.evaluate(() => ({
      drawn: window.__drawn.slice(),
      data: window.map.getSource('track-line')._data.geometry.coordinates.length,
      zoom: window.map.getZoom(),
    }));
    assert.equal(seen.data, 100000);
    assert.ok(seen.drawn.length >= 1);
    assert.ok(seen.drawn[seen.drawn.length - 1] < 100000 / 4, `drawn ${seen.drawn} at zoom ${seen.zoom}`);

    // Zoomed in on one point, as far as the map goes: the line is drawn again for that zoom and holds
    // that point and its neighbours; the data still has every point.
    for (const zoom of [18, 20]) {
      await page.evaluate(([p, z]) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: z }), [points[1234], zoom]);
      await settle(page);
      const after = await page.evaluate((ids) => {
        const g = window.__last.geometry;
        const drawn = g.type === 'LineString' ? g.coordinates : g.coordinates.flat();
        const line = window.map.getSource('track-line')._data.geometry.coordinates;
        return { calls: window.__drawn.length, data: line.length, has: ids.map((i) => drawn.includes(line[i])) };
      }, [1233, 1234, 1235]);
      assert.ok(after.calls > seen.drawn.length, `zoom ${zoom}`);
      assert.equal(after.data, 100000);
      assert.deepEqual(after.has, [true, true, true], `zoom ${zoom}: the points in view are drawn`);
    }
    assert.deepEqual(errors, []);
  });
});
