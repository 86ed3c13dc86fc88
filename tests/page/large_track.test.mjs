// A 100,000-point track: how long loadTrack takes in the page (printed, not asserted: timings belong to
// benchmarks), and that the data and the click selection hold at that size.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { longTrack } from './support/track.mjs';

const N = 100000;

describe('map page with a 100,000-point track', { skip: noBrowser }, () => {
  const fx = mapPageFixture();

  test('loadTrack time, the sources and a click selection', async (t) => {
    const { page, errors } = await fx.open();
    const points = longTrack(N);
    await page.evaluate((pts) => {
      window.__big = pts;
    }, points);

    const runs = [];
    for (let r = 0; r < 3; r++) {
      runs.push(
        await page.evaluate(async () => {
          const t0 = performance.now();
          window.loadTrack(window.__big);
          const loaded = performance.now() - t0;
          await new Promise((resolve) => {
            window.map.once('idle', resolve);
            window.map.triggerRepaint();
          });
          return { loaded, drawn: performance.now() - t0 };
        }),
      );
    }
    const line = runs.map((r, i) => `run ${i + 1}: loadTrack ${r.loaded.toFixed(1)} ms, drawn after ${r.drawn.toFixed(0)} ms`).join('; ');
    t.diagnostic(`loadTrack(${N} points): ${line}`);

    const data = await page.evaluate(() => {
      const fc = window.map.getSource('track-points')._data;
      return { n: fc.features.length, last: fc.features[fc.features.length - 1], lineN: window.map.getSource('track-line')._data.geometry.coordinates.length };
    });
    assert.equal(data.n, N);
    assert.equal(data.lineN, N);
    assert.equal(data.last.properties.id, N - 1);
    assert.deepEqual(data.last.geometry.coordinates, [points[N - 1].lon, points[N - 1].lat]);

    const i = 54321;
    await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 19 }), points[i]);
    await settle(page);
    const p = await pixelOf(page, [points[i].lon, points[i].lat]);
    await page.mouse.click(p.x + 1, p.y - 1);
    const selected = await page.evaluate(() => window.map.getSource('selected-point')._data.features.map((f) => f.properties.id));
    assert.deepEqual(selected, [i]);
    assert.deepEqual(errors, []);
  });
});
