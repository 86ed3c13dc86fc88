// The built-in world map under the track when no tile server can be reached: land and sea in their
// colours where Natural Earth puts them, country names, and a page that still starts without it.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { countNear, decodePng, near, pixelAt } from './support/png.mjs';

const LAND = [74, 90, 69];
const SEA = [22, 52, 77];
const NAME = [239, 233, 210];
const OLD_BACKGROUND = [31, 38, 45];

// Places well away from coastlines at the scale they are seen at. The seas of the wide view are where
// a ring crossing the antimeridian, drawn flat, would lay a band of land.
const ITALY = { center: [13, 40], zoom: 5 };
const EUROPE = { center: [10, 45], zoom: 3.5 };
const PLACES = [
  { name: 'Umbria', at: [12.4, 42.9], colour: LAND, view: ITALY },
  { name: 'Po valley', at: [10.0, 45.1], colour: LAND, view: ITALY },
  { name: 'Sardinia', at: [9.0, 40.0], colour: LAND, view: ITALY },
  { name: 'Tyrrhenian Sea', at: [11.5, 40.0], colour: SEA, view: ITALY },
  { name: 'Ionian Sea', at: [18.5, 37.0], colour: SEA, view: ITALY },
  { name: 'Adriatic Sea', at: [15.6, 43.0], colour: SEA, view: ITALY },
  { name: 'Bay of Biscay', at: [-4.5, 46.0], colour: SEA, view: EUROPE },
  { name: 'Baltic Sea', at: [18.0, 55.8], colour: SEA, view: EUROPE },
  { name: 'Poland', at: [19.5, 52.0], colour: LAND, view: EUROPE },
];

async function view(page, center, zoom) {
  await page.evaluate(([c, z]) => window.map.jumpTo({ center: c, zoom: z }), [center, zoom]);
  await settle(page);
  const png = await page.screenshot();
  await writeFile(join(tmpdir(), `marvane-world-${zoom}.png`), png);
  return decodePng(png);
}

const worldReady = (page) => page.waitForFunction(() => window.MarvaneWorld.ready());
// The first-steps hint sits in the middle of an empty map; the colours are read under it.
const hideStartHint = (page) =>
  page.evaluate(() => {
    const hint = document.getElementById('start-hint');
    if (hint) hint.hidden = true;
  });

describe('built-in world map, no tile server reachable', { skip: noBrowser }, () => {
  const fx = mapPageFixture({ realWorld: true });

  test('land and sea are drawn where they are', async () => {
    const { page, errors } = await fx.open();
    await worldReady(page);
    await hideStartHint(page);
    for (const place of PLACES) {
      const image = await view(page, place.view.center, place.view.zoom);
      const p = await pixelOf(page, place.at);
      const rgb = pixelAt(image, p.x, p.y);
      assert.ok(near(rgb, place.colour, 12), `${place.name} at ${p.x},${p.y} is ${rgb}, expected ${place.colour}`);
    }
    assert.deepEqual(errors, []);
  });

  test('country names show from a wide view', async () => {
    const { page } = await fx.open();
    await worldReady(page);
    const image = await view(page, [10, 45], 3.5);
    assert.ok(countNear(image, NAME, { tolerance: 20 }) > 200, 'name letters are drawn');
  });
});

describe('page without the world map file', { skip: noBrowser }, () => {
  const fx = mapPageFixture({ realWorld: true, override: (path) => (path === '/world_atlas.js' ? { status: 404 } : null) });

  test('starts and shows the plain background', async () => {
    const { page, errors } = await fx.open();
    await hideStartHint(page);
    const image = await view(page, [13, 40], 5);
    for (const place of PLACES.filter((p) => p.view === ITALY)) {
      const p = await pixelOf(page, place.at);
      assert.ok(near(pixelAt(image, p.x, p.y), OLD_BACKGROUND, 6), place.name);
    }
    assert.deepEqual(errors, []);
  });
});
