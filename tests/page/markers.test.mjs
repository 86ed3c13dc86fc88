// Waypoint markers: their note numbers, and clicks inside a marker selecting its waypoint.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { colourNear, decodePng } from './support/png.mjs';
import { windingTrack } from './support/track.mjs';

const WHITE = [255, 255, 255];
const WAYPOINT = [232, 32, 42];

const shots = join(tmpdir(), 'marvane-page-tests');
mkdirSync(shots, { recursive: true });

const selectedIds = (page) =>
  page.evaluate(() => window.map.getSource('selected-point')._data.features.map((f) => f.properties.id));
const pointPixel = (page, p) => pixelOf(page, [p.lon, p.lat]);

// Waypoints every 15 points and at 7: the note numbers after 7 move up by one.
function sampleTrack() {
  const points = windingTrack(121);
  points[7].flag = true;
  return points;
}

// [track position, note number] of every waypoint, counted here in track order.
function expectedNumbers(points) {
  const out = [];
  points.forEach((p, i) => {
    if (p.flag) out.push([i, out.length + 1]);
  });
  return out;
}

describe('waypoint markers', { skip: noBrowser }, () => {
  const fx = mapPageFixture();

  test('each marker shows its note number, the waypoints counted in track order', async (t) => {
    const { page, errors } = await fx.open();
    const points = sampleTrack();
    await page.evaluate((pts) => {
      window.loadTrack(pts);
      window.recenterFirst();
    }, points);
    await settle(page);
    const expected = expectedNumbers(points);
    assert.deepEqual(expected.slice(0, 4), [[0, 1], [7, 2], [15, 3], [30, 4]]);

    const rendered = await page.evaluate(() =>
      window.map
        .queryRenderedFeatures({ layers: ['waypoint-numbers'] })
        .map((f) => [f.properties.id, f.properties.num, f.geometry.coordinates]),
    );
    const shown = rendered.map(([id, num]) => [id, num]).sort((a, b) => a[0] - b[0]);
    assert.deepEqual(shown, expected);
    // Rendered positions come from the vector tiles, rounded to a fraction of a metre.
    for (const [id, , c] of rendered) {
      assert.ok(Math.abs(c[0] - points[id].lon) < 1e-5 && Math.abs(c[1] - points[id].lat) < 1e-5, `number ${id} on its marker: ${c} ${points[id].lon},${points[id].lat}`);
    }

    // The figures are drawn over the red dot: white in its middle.
    const png = await page.screenshot();
    await writeFile(join(shots, 'markers-numbers.png'), png);
    t.diagnostic(`screenshot: ${join(shots, 'markers-numbers.png')}`);
    const image = decodePng(png);
    for (const i of [15, 60, 105]) {
      const m = await pointPixel(page, points[i]);
      assert.ok(colourNear(image, m.x, m.y, WHITE, 2, 30), `a figure at the middle of marker ${i}`);
      assert.ok(colourNear(image, m.x, m.y, WAYPOINT, 6, 40), `the red dot around it at ${i}`);
    }

    // A new track renumbers.
    points[7].flag = false;
    await page.evaluate((pts) => window.loadTrack(pts), points);
    await settle(page);
    const after = await page.evaluate(async () =>
      (await window.map.getSource('waypoint-numbers').getData()).features.map((f) => [f.properties.id, f.properties.num]),
    );
    assert.deepEqual(after, expectedNumbers(points));
    assert.deepEqual(after.slice(0, 2), [[0, 1], [15, 2]]);
    assert.deepEqual(errors, []);
  });

  test('a click inside a marker selects its waypoint over a nearer plain point; outside it, the nearest point', async () => {
    const { page } = await fx.open();
    const points = windingTrack(40);
    assert.equal(points[30].flag, true);
    await page.evaluate((pts) => {
      window.loadTrack(pts);
      window.map.jumpTo({ center: [pts[30].lon, pts[30].lat], zoom: 18 });
    }, points);
    await settle(page);
    // Zoom out until point 31 lies 8 px from waypoint 30: inside the drawn marker.
    const [a, b] = [await pointPixel(page, points[30]), await pointPixel(page, points[31])];
    const gap0 = Math.hypot(b.x - a.x, b.y - a.y);
    await page.evaluate((z) => window.map.setZoom(z), 18 + Math.log2(8 / gap0));
    await settle(page);
    const radius = await page.evaluate(() => window.MarvaneMarkers.drawnRadius(window.map, 'waypoints'));
    const [w, q] = [await pointPixel(page, points[30]), await pointPixel(page, points[31])];
    const gap = Math.hypot(q.x - w.x, q.y - w.y);
    assert.ok(Math.abs(gap - 8) < 0.5, `gap ${gap}`);
    assert.ok(radius > 7 && radius < 12, `marker radius ${radius}`);
    const along = (d) => ({ x: w.x + ((q.x - w.x) * d) / gap, y: w.y + ((q.y - w.y) * d) / gap });

    // 6 px from the waypoint, 2 px from point 31: the marker is hit.
    const inside = along(6);
    await page.mouse.click(inside.x, inside.y);
    assert.deepEqual(await selectedIds(page), [30]);

    // Just outside the marker, still within reach of 31: the nearest point wins as before.
    const outside = along(radius + 1.5);
    await page.mouse.click(outside.x, outside.y);
    assert.deepEqual(await selectedIds(page), [31]);
  });
});
