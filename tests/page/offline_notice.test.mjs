// The notice in the map's corner when no tiles can be fetched, in the program's language.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, runScript, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { pageScripts } from './support/page_scripts.mjs';
import { solidPng } from './support/png.mjs';
import { windingTrack } from './support/track.mjs';

const ITALIAN = 'Mappa non disponibile offline: si vede la mappa del mondo integrata';
const ENGLISH = 'Map not available offline: showing the built-in world map';

const notice = (page) =>
  page.evaluate(() => {
    const e = document.getElementById('offline-notice');
    const box = e.getBoundingClientRect();
    return { shown: !e.hidden && box.width > 0 && box.height > 0, text: e.textContent };
  });

describe('offline notice, no tile server reachable', { skip: noBrowser }, () => {
  const fx = mapPageFixture();
  const js = noBrowser ? null : pageScripts();

  test('says the map is not available and shows the text the program sends for its language', async () => {
    const { page, errors } = await fx.open();
    await settle(page);
    assert.deepEqual(await notice(page), { shown: true, text: ITALIAN });
    await runScript(page, js.set_language('en', ENGLISH));
    assert.deepEqual(await notice(page), { shown: true, text: ENGLISH });
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(errors, []);
  });

  test('the chip of a selected point shows below the notice, not over it', async () => {
    const { page } = await fx.open();
    const points = windingTrack(40);
    await page.evaluate((pts) => {
      window.loadTrack(pts);
      window.map.jumpTo({ center: [pts[30].lon, pts[30].lat], zoom: 18 });
    }, points);
    await settle(page);
    const p = await page.evaluate((ll) => {
      const q = window.map.project(ll);
      const r = window.map.getCanvas().getBoundingClientRect();
      return { x: r.left + q.x, y: r.top + q.y };
    }, [points[30].lon, points[30].lat]);
    await page.mouse.click(p.x, p.y);
    await page.waitForFunction(() => !document.getElementById('selection-info').hidden);
    const boxes = await page.evaluate(() =>
      ['offline-notice', 'selection-info'].map((id) => {
        const b = document.getElementById(id).getBoundingClientRect();
        return { top: b.top, bottom: b.bottom };
      }),
    );
    assert.equal((await notice(page)).shown, true);
    assert.ok(boxes[1].top >= boxes[0].bottom, `chip ${JSON.stringify(boxes[1])} under notice ${JSON.stringify(boxes[0])}`);
  });
});

describe('offline notice, tile server coming and going', { skip: noBrowser }, () => {
  const config = `window.MARVANE_MAP_CONFIG = {
    satellite: location.origin + '/tiles/sat/{z}/{y}/{x}', satelliteAttribution: 'Satellite credit',
    labels: '', outdoor: ''
  };`;
  const tile = solidPng(256, [40, 70, 40]);
  const server = { up: true };
  const fx = mapPageFixture({
    override: (path) => {
      if (path === '/map_config.js') return { type: 'text/javascript', body: config };
      if (path.startsWith('/tiles/')) return server.up ? { type: 'image/png', body: tile } : { status: 503 };
      return null;
    },
  });

  test('no notice while tiles load', async () => {
    server.up = true;
    const { page } = await fx.open();
    await settle(page);
    assert.equal((await notice(page)).shown, false);
  });

  test('the notice comes when tiles fail and goes once they load again', async () => {
    server.up = false;
    const { page, errors } = await fx.open();
    await settle(page);
    assert.deepEqual(await notice(page), { shown: true, text: ITALIAN });
    server.up = true;
    await page.evaluate(() => window.map.jumpTo({ center: [9.2, 40.1], zoom: 12 })); // tiles not tried yet
    await settle(page);
    assert.equal((await notice(page)).shown, false);
    assert.deepEqual(errors, []);
  });
});
