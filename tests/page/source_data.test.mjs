// What the program reads from "track-points", "track-line" and "selected-point": the GeoJSON of the
// whole track, exactly, however it was sent, drawn, zoomed, selected or changed; and the page makes
// that GeoJSON only where it is read or drawn, never all of a long track while nobody reads it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, runScript, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { pageScripts } from './support/page_scripts.mjs';
import { longTrack, windingTrack } from './support/track.mjs';

const js = noBrowser ? null : pageScripts();

// The sources as a page holding every feature would give them, built here from the points sent.
function expectedPoints(points) {
  return {
    type: 'FeatureCollection',
    features: points.map((p, i) => ({
      type: 'Feature',
      geometry: { type: 'Point', coordinates: [p.lon, p.lat] },
      properties: { id: i, waypoint: p.flag === true },
    })),
  };
}

function expectedLine(points) {
  return { type: 'Feature', properties: {}, geometry: { type: 'LineString', coordinates: points.map((p) => [p.lon, p.lat]) } };
}

// Each source read three ways: as the browser hands the object over, as JSON text (key order
// included), and through the array operations a reader may use.
const readSources = (page) =>
  page.evaluate(() => {
    const data = (id) => window.map.getSource(id)._data;
    const points = data('track-points');
    const line = data('track-line');
    const f = points.features;
    const c = line.geometry.coordinates;
    return {
      points,
      line,
      selected: data('selected-point'),
      json: { points: JSON.stringify(points), line: JSON.stringify(line) },
      shape: {
        arrays: [Array.isArray(f), Array.isArray(c), f instanceof Array],
        keys: [Object.keys(points), Object.keys(line)],
        lengths: [f.length, c.length, [...f].length, Object.keys(c).length],
        spread: JSON.stringify([...c]) === JSON.stringify(c),
        slice: JSON.stringify(f.slice(1, 3)) === JSON.stringify([f[1], f[2]]),
        ids: f.map((x) => x.properties.id).every((id, i) => id === i),
        inArray: [0 in f, f.length - 1 in f, f.length in f],
        sameRead: data('track-points').features[3] === data('track-points').features[3],
      },
    };
  });

async function assertSources(page, points, selected, why) {
  const got = await readSources(page);
  const n = points.length;
  assert.deepEqual(got.points, expectedPoints(points), why);
  assert.deepEqual(got.line, expectedLine(points), why);
  assert.equal(got.json.points, JSON.stringify(expectedPoints(points)), why);
  assert.equal(got.json.line, JSON.stringify(expectedLine(points)), why);
  assert.deepEqual(
    got.shape,
    {
      arrays: [true, true, true],
      keys: [['type', 'features'], ['type', 'properties', 'geometry']],
      lengths: [n, n, n, n],
      spread: true,
      slice: true,
      ids: true,
      inArray: [true, true, false],
      sameRead: true,
    },
    why,
  );
  const want = selected === null ? [] : [expectedPoints(points).features[selected]];
  assert.deepEqual(got.selected, { type: 'FeatureCollection', features: want }, why);
}

const made = (page) => page.evaluate(() => window.MarvaneTrack.madeCounts());

describe('source data as the program reads it', { skip: noBrowser }, () => {
  const fx = mapPageFixture();

  test('the very GeoJSON of the track after loads, zooms, selections, waypoint changes and move mode', async () => {
    const { page, errors } = await fx.open();
    const points = windingTrack(121);
    await runScript(page, js.load_track_packed(points));
    await assertSources(page, points, null, 'sent compact');

    // Drawn at two zooms (the drawing makes some of the pairs) and a few elements read first.
    await runScript(page, js.recenter_when_idle());
    await settle(page);
    await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 18 }), points[60]);
    await settle(page);
    await page.evaluate(() => window.map.getSource('track-points')._data.features[61].geometry.coordinates);
    await assertSources(page, points, null, 'zoomed in, one feature read before the rest');

    // Selected by a click, then by the program.
    const p60 = await pixelOf(page, [points[60].lon, points[60].lat]);
    await page.mouse.click(p60.x + 1, p60.y);
    await assertSources(page, points, 60, 'clicked');
    await runScript(page, js.focus_point(45));
    await assertSources(page, points, 45, 'chosen in the roadbook (a waypoint)');

    // A plain point becomes a waypoint, a waypoint a plain point, one point moves: the track sent again.
    const changed = points.map((p, i) => (i === 60 ? { ...p, flag: true } : i === 45 ? { ...p, flag: false } : p));
    changed[61] = { lat: points[61].lat + 0.0004, lon: points[61].lon - 0.0003, flag: false };
    await runScript(page, js.load_track_packed(changed));
    await assertSources(page, changed, 45, 'waypoints changed, a point moved');

    // Move mode: clicks set the target and leave the data and the selection alone.
    await runScript(page, js.move_mode_start());
    await page.mouse.click(p60.x + 70, p60.y - 50);
    assert.notEqual(await runScript(page, js.read_move_target()), null);
    await assertSources(page, changed, 45, 'in move mode');
    await runScript(page, js.move_mode_stop());
    await runScript(page, js.clear_selection());

    // The same track as JSON, then a shorter one.
    await runScript(page, js.load_track(points));
    await assertSources(page, points, null, 'sent as JSON');
    const shorter = windingTrack(7);
    await runScript(page, js.load_track_packed(shorter));
    await assertSources(page, shorter, null, 'a shorter track');
    assert.deepEqual(errors, []);
  });

  test('writes to the data read act as on plain arrays', async () => {
    const { page } = await fx.open();
    await runScript(page, js.load_track_packed(windingTrack(10)));
    const after = await page.evaluate(() => {
      const f = window.map.getSource('track-points')._data.features;
      f[2] = 'two';
      delete f[3];
      f.push('eleven');
      const kept = [f[2], 3 in f, f[3] === undefined, f.length, f[10], f[4].properties.id];
      f.length = 4;
      return { kept, cut: [f.length, 5 in f, f[5] === undefined, JSON.stringify(f.slice(2))] };
    });
    assert.deepEqual(after, { kept: ['two', false, true, 11, 'eleven', 4], cut: [4, false, true, '["two",null]'] });
  });

  test('a long track: point features are made for what is drawn and read, not for the whole track', async () => {
    const { page, errors } = await fx.open();
    const n = 100000;
    const points = longTrack(n);
    const before = await made(page);
    await runScript(page, js.load_track_packed(points));
    await runScript(page, js.recenter_when_idle());
    await settle(page);
    await settle(page);
    for (const zoom of [16, 19]) {
      await page.evaluate(([p, z]) => {
        window.map.jumpTo({ center: [p.lon, p.lat], zoom: z });
      }, [points[54321], zoom]);
      await settle(page);
    }
    const drawn = await made(page);
    assert.ok(drawn.features - before.features <= 20000, `point features made while drawing: ${drawn.features - before.features}`);
    assert.ok(drawn.pairs - before.pairs < n / 2, `line pairs made while drawing: ${drawn.pairs - before.pairs}`);

    // The program's reads of single elements make those elements only.
    const read = await page.evaluate(() => {
      const fc = window.map.getSource('track-points')._data;
      const line = window.map.getSource('track-line')._data;
      return { n: fc.features.length, lineN: line.geometry.coordinates.length, f7: fc.features[7].properties, c8: line.geometry.coordinates[8] };
    });
    assert.deepEqual(read, { n, lineN: n, f7: { id: 7, waypoint: false }, c8: [points[8].lon, points[8].lat] });
    const single = await made(page);
    assert.equal(single.features - drawn.features, 1, 'one feature read, one made');
    assert.ok(single.pairs - drawn.pairs <= 2, `pairs made by reading two elements: ${single.pairs - drawn.pairs}`);

    // Reading everything makes everything, and it is exactly the track.
    const all = await page.evaluate(() => JSON.stringify(window.map.getSource('track-points')._data));
    assert.equal(all, JSON.stringify(expectedPoints(points)));
    assert.ok((await made(page)).features - single.features >= n - 20000 - 1000);
    assert.deepEqual(errors, []);
  });
});
