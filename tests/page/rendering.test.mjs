// What the map page draws: screenshots checked for the track, waypoint and selection colours, offline
// and with (local stand-in) tile servers. The screenshots are kept for a look in the temporary folder.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { colourNear, countNear, decodePng, pixelAt, solidPng } from './support/png.mjs';
import { windingTrack } from './support/track.mjs';

const TRACK = [30, 227, 255];
const WAYPOINT = [232, 32, 42];
const SELECTED = [255, 212, 0];
const SATELLITE = [40, 70, 40];
const TOPO = [232, 224, 200];
const LABELS = [255, 0, 255, 96];

const shots = join(tmpdir(), 'marvane-page-tests');
mkdirSync(shots, { recursive: true });

async function screenshot(t, page, name) {
  const png = await page.screenshot();
  const file = join(shots, name);
  await writeFile(file, png);
  t.diagnostic(`screenshot: ${file}`);
  return decodePng(png);
}

// The sample track framed, with point 40 selected.
async function drawSample(page) {
  const points = windingTrack(121);
  await page.evaluate((pts) => {
    window.loadTrack(pts);
    window.recenterFirst();
    const f = window.map.getSource('track-points')._data.features[40];
    window.map.getSource('selected-point').setData({ type: 'FeatureCollection', features: [f] });
  }, points);
  await settle(page);
  return points;
}

// Share of the segment midpoints k..k+1 (away from the waypoints) that show the track colour.
async function trackShare(page, image, points) {
  let seen = 0;
  let total = 0;
  for (let k = 1; k < points.length - 2; k++) {
    if (points[k].flag || points[k + 1].flag || k === 39 || k === 40) continue;
    const mid = await pixelOf(page, [(points[k].lon + points[k + 1].lon) / 2, (points[k].lat + points[k + 1].lat) / 2]);
    total++;
    if (colourNear(image, mid.x, mid.y, TRACK, 2)) seen++;
  }
  return seen / total;
}

describe('map page drawing, offline', { skip: noBrowser }, () => {
  const fx = mapPageFixture();

  test('with no tile server reachable the track, waypoints and selection show on the plain background', async (t) => {
    const { page, blocked, errors } = await fx.open();
    await settle(page);
    const empty = await screenshot(t, page, 'offline-empty.png');
    const mapArea = { x0: 0, y0: 0, x1: 800, y1: 590 }; // clear of the controls and credits
    assert.equal(countNear(empty, TRACK, { box: mapArea }), 0, 'nothing of the track colour before a track');

    const points = await drawSample(page);
    const image = await screenshot(t, page, 'offline-track.png');
    assert.ok(countNear(image, TRACK, { box: mapArea }) > 500, 'the line is drawn');
    assert.ok((await trackShare(page, image, points)) > 0.8, 'the line runs through the track points');

    const selected = await pixelOf(page, [points[40].lon, points[40].lat]);
    assert.ok(colourNear(image, selected.x, selected.y, SELECTED, 1), 'the selected point is yellow');
    for (const i of [15, 60, 105]) {
      const w = await pixelOf(page, [points[i].lon, points[i].lat]);
      assert.ok(colourNear(image, w.x, w.y, WAYPOINT, 5), `waypoint ${i} is red around its number`);
    }

    // Zoomed in, the plain points show as white dots, wherever the map is moved to.
    for (const i of [50, 100]) {
      await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 18 }), points[i]);
      await settle(page);
      const close = await screenshot(t, page, `offline-point-${i}.png`);
      for (const k of [i - 2, i + 2]) {
        const q = await pixelOf(page, [points[k].lon, points[k].lat]);
        assert.ok(colourNear(close, q.x, q.y, [255, 255, 255], 1, 20), `point ${k} is drawn`);
      }
    }
    assert.ok(
      blocked.some((url) => url.startsWith('https://server.arcgisonline.com/')),
      'satellite tiles were asked for and refused',
    );
    assert.deepEqual(errors, []);
  });
});

describe('map page drawing, with tiles', { skip: noBrowser }, () => {
  const config = `window.MARVANE_MAP_CONFIG = {
    satellite: location.origin + '/tiles/sat/{z}/{y}/{x}', satelliteAttribution: 'Satellite credit',
    labels: location.origin + '/tiles/labels/{z}/{y}/{x}', labelsAttribution: 'Labels credit',
    outdoor: location.origin + '/tiles/topo/{z}/{x}/{y}', outdoorAttribution: 'Topo credit'
  };`;
  const tiles = { sat: solidPng(256, SATELLITE), labels: solidPng(256, LABELS), topo: solidPng(256, TOPO) };
  const fx = mapPageFixture({
    override: (path) => {
      if (path === '/map_config.js') return { type: 'text/javascript', body: config };
      const m = /^\/tiles\/(sat|labels|topo)\//.exec(path);
      return m ? { type: 'image/png', body: tiles[m[1]] } : null;
    },
  });

  test('satellite with the labels overlay, without it, and the topographic map, with the track on top', async (t) => {
    const { page, blocked } = await fx.open();
    const points = await drawSample(page);
    const corner = [60, 420]; // open map, away from the track and the controls
    const at = (image) => pixelAt(image, ...corner);

    const labelled = await screenshot(t, page, 'tiles-satellite-labels.png');
    const blend = SATELLITE.map((c, i) => Math.round(c + ((LABELS[i] - c) * LABELS[3]) / 255));
    assert.ok(colourNear(labelled, ...corner, blend, 0, 12), `labels over the imagery: ${at(labelled)}`);
    assert.ok((await trackShare(page, labelled, points)) > 0.8, 'the track is drawn over the imagery');

    await page.evaluate(() => window.toggleLabels(false));
    await settle(page);
    const bare = await screenshot(t, page, 'tiles-satellite.png');
    assert.ok(colourNear(bare, ...corner, SATELLITE, 0, 6), `imagery alone: ${at(bare)}`);

    await page.evaluate(() => window.setOutdoor());
    await settle(page);
    const topo = await screenshot(t, page, 'tiles-outdoor.png');
    assert.ok(colourNear(topo, ...corner, TOPO, 0, 6), `topographic map: ${at(topo)}`);
    assert.ok((await trackShare(page, topo, points)) > 0.8, 'the track is drawn over the topographic map');
    assert.deepEqual(blocked, []);
  });
});
