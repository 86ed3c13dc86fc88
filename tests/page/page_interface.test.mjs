// The map page's functions and sources, as the program uses them, in a real browser with WebGL.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, settle, waitForMapLoad } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { windingTrack } from './support/track.mjs';

const PAGE_FUNCTIONS = [
  'loadTrack',
  'loadTrackPacked',
  'loadTrackFrom',
  'recenterFirst',
  'toggleLabels',
  'setOutdoor',
  'moveModeStart',
  'moveModeStop',
  'readMoveTarget',
  'clearMoveTarget',
  'readCursorLngLat',
  'readLngLatAt',
  'clearSelection',
  'setLanguage',
];

const sourceData = (page, id) => page.evaluate((name) => window.map.getSource(name)._data, id);
const selectedIds = (page) =>
  page.evaluate(() => window.map.getSource('selected-point')._data.features.map((f) => f.properties.id));

// Loads the track and shows point `at` at zoom 18, where neighbours are tens of pixels apart.
async function showTrackAt(page, points, at) {
  await page.evaluate(
    ([pts, i]) => {
      window.loadTrack(pts);
      window.map.jumpTo({ center: [pts[i].lon, pts[i].lat], zoom: 18 });
    },
    [points, at],
  );
  await settle(page);
}

const pointPixel = (page, p) => pixelOf(page, [p.lon, p.lat]);

describe('map page interface', { skip: noBrowser }, () => {
  const fx = mapPageFixture();

  test('defines every page function and a map with once, easeTo and getSource', async () => {
    const { page, errors } = await fx.open();
    const kinds = await page.evaluate(
      (names) => ({
        functions: names.map((n) => typeof window[n]),
        map: ['once', 'easeTo', 'getSource'].map((n) => typeof window.map[n]),
        sources: ['track-line', 'track-points', 'selected-point'].map((n) => !!window.map.getSource(n)),
        message: document.getElementById('map-message').hidden,
      }),
      PAGE_FUNCTIONS,
    );
    assert.deepEqual(kinds.functions, PAGE_FUNCTIONS.map(() => 'function'));
    assert.deepEqual(kinds.map, ['function', 'function', 'function']);
    assert.deepEqual(kinds.sources, [true, true, true]);
    assert.equal(kinds.message, true, 'no failure message when the map starts');
    assert.deepEqual(errors, []);
  });

  test('loadTrack gives feature i = track position i, the line in track order and no selection', async () => {
    const { page } = await fx.open();
    const points = windingTrack(31);
    await page.evaluate((pts) => window.loadTrack(pts), points);

    const fc = await sourceData(page, 'track-points');
    assert.equal(fc.type, 'FeatureCollection');
    assert.equal(fc.features.length, points.length);
    fc.features.forEach((f, i) => {
      assert.equal(f.type, 'Feature');
      assert.equal(f.properties.id, i);
      assert.equal(f.properties.waypoint, points[i].flag);
      assert.deepEqual(f.geometry, { type: 'Point', coordinates: [points[i].lon, points[i].lat] });
    });

    const line = await sourceData(page, 'track-line');
    assert.equal(line.type, 'Feature');
    assert.equal(line.geometry.type, 'LineString');
    assert.deepEqual(line.geometry.coordinates, points.map((p) => [p.lon, p.lat]));

    assert.deepEqual(await sourceData(page, 'selected-point'), { type: 'FeatureCollection', features: [] });
  });

  test('a source reads back the very object last given to setData, and MapLibre still reads it too', async () => {
    const { page } = await fx.open();
    const result = await page.evaluate(async () => {
      const source = window.map.getSource('selected-point');
      const data = {
        type: 'FeatureCollection',
        features: [{ type: 'Feature', geometry: { type: 'Point', coordinates: [9, 40] }, properties: { id: 3 } }],
      };
      source.setData(data);
      return {
        same: source._data === data,
        libraryCopy: (await source.getData()) === data,
        serialised: window.map.getStyle().sources['selected-point'].data === data,
        json: JSON.stringify(source._data),
        keys: Object.keys(source._data),
      };
    });
    assert.equal(result.same, true);
    assert.equal(result.libraryCopy, true);
    assert.equal(result.serialised, true);
    assert.deepEqual(result.keys, ['type', 'features'], 'nothing visible is added to the data');
    assert.equal(
      result.json,
      '{"type":"FeatureCollection","features":[{"type":"Feature","geometry":{"type":"Point","coordinates":[9,40]},"properties":{"id":3}}]}',
    );
  });

  test('a track sent before the map has loaded appears when it loads; the last one sent wins', async () => {
    const first = windingTrack(5);
    const last = windingTrack(12);
    const { page } = await fx.open({
      waitForMap: false,
      beforeLoad: `document.addEventListener('DOMContentLoaded', function () {
        window.loadTrack(${JSON.stringify(first)});
        window.loadTrack(${JSON.stringify(last)});
        window.map.once('load', function () { window.__loadAfterCalls = true; });
      });`,
    });
    await waitForMapLoad(page);
    await page.waitForFunction(() => window.__loadAfterCalls === true);
    const fc = await sourceData(page, 'track-points');
    assert.equal(fc.features.length, last.length);
    assert.deepEqual(fc.features[11].geometry.coordinates, [last[11].lon, last[11].lat]);
  });

  test('track-points reads the whole track however the map is zoomed or moved', async () => {
    const { page } = await fx.open();
    const points = windingTrack(121);
    const read = () =>
      page.evaluate(() => {
        const fc = window.map.getSource('track-points')._data;
        return { n: fc.features.length, inOrder: fc.features.every((f, i) => f.properties.id === i) };
      });
    await showTrackAt(page, points, 60);
    assert.deepEqual(await read(), { n: 121, inOrder: true });
    await page.evaluate(() => window.map.jumpTo({ zoom: 9 }));
    await settle(page);
    assert.deepEqual(await read(), { n: 121, inOrder: true });
    await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 19 }), points[100]);
    await settle(page);
    assert.deepEqual(await read(), { n: 121, inOrder: true });
  });

  test('a click selects the nearest track point; a click away from the track clears the selection', async () => {
    const { page } = await fx.open();
    const points = windingTrack(40);
    await showTrackAt(page, points, 17);

    const p17 = await pointPixel(page, points[17]);
    await page.mouse.click(p17.x + 4, p17.y - 3);
    assert.deepEqual(await selectedIds(page), [17]);

    const selected = await page.evaluate(() => {
      const s = window.map.getSource('selected-point')._data.features[0];
      const t = window.map.getSource('track-points')._data.features[17];
      return { s, copy: s !== t && s.geometry.coordinates !== t.geometry.coordinates };
    });
    assert.deepEqual(selected.s.geometry.coordinates, [points[17].lon, points[17].lat]);
    assert.equal(selected.s.properties.waypoint, points[17].flag);
    assert.equal(selected.copy, true, 'the selection is a copy of the track point');

    // Zoomed out until 17 and 18 are 20 px apart, both are within reach of a click 60 % of the way
    // from 17 to 18: the nearer one wins.
    const gap = Math.hypot(...(await Promise.all([pointPixel(page, points[18]), p17])).reduce((a, b) => [a.x - b.x, a.y - b.y]));
    await page.evaluate((z) => window.map.setZoom(z), 18 + Math.log2(20 / gap));
    await settle(page);
    const [q17, q18] = [await pointPixel(page, points[17]), await pointPixel(page, points[18])];
    assert.ok(Math.abs(Math.hypot(q18.x - q17.x, q18.y - q17.y) - 20) < 0.5);
    await page.mouse.click(q17.x + 0.6 * (q18.x - q17.x), q17.y + 0.6 * (q18.y - q17.y));
    assert.deepEqual(await selectedIds(page), [18]);
    await page.mouse.click(q17.x + 0.4 * (q18.x - q17.x), q17.y + 0.4 * (q18.y - q17.y));
    assert.deepEqual(await selectedIds(page), [17]);

    await page.mouse.click(q18.x + 60, q18.y + 60);
    assert.deepEqual(await selectedIds(page), [], 'a missed click must not leave an old point selected');
  });

  test('a waypoint click selects it with its flag', async () => {
    const { page } = await fx.open();
    const points = windingTrack(40);
    await showTrackAt(page, points, 30);
    const p = await pointPixel(page, points[30]);
    await page.mouse.click(p.x, p.y);
    const f = await page.evaluate(() => window.map.getSource('selected-point')._data.features[0].properties);
    assert.deepEqual(f, { id: 30, waypoint: true });
    assert.match(await page.textContent('#selection-info'), /Punto 30 · waypoint/);
  });

  test('clearSelection empties the selection', async () => {
    const { page } = await fx.open();
    const points = windingTrack(40);
    await showTrackAt(page, points, 8);
    const p = await pointPixel(page, points[8]);
    await page.mouse.click(p.x, p.y);
    assert.deepEqual(await selectedIds(page), [8]);
    await page.evaluate(() => window.clearSelection());
    assert.deepEqual(await sourceData(page, 'selected-point'), { type: 'FeatureCollection', features: [] });
    assert.equal(await page.isHidden('#selection-info'), true);
  });

  test('a new track keeps the selected position with its new data, and drops it when the track is shorter', async () => {
    const { page } = await fx.open();
    const points = windingTrack(40);
    await showTrackAt(page, points, 20);
    const p = await pointPixel(page, points[20]);
    await page.mouse.click(p.x, p.y);

    const moved = points.map((q, i) => (i === 20 ? { lat: q.lat + 0.001, lon: q.lon, flag: true } : q));
    await page.evaluate((pts) => window.loadTrack(pts), moved);
    const f = (await sourceData(page, 'selected-point')).features[0];
    assert.equal(f.properties.id, 20);
    assert.equal(f.properties.waypoint, true);
    assert.deepEqual(f.geometry.coordinates, [moved[20].lon, moved[20].lat]);

    await page.evaluate((pts) => window.loadTrack(pts), points.slice(0, 10));
    assert.deepEqual(await selectedIds(page), []);
  });

  test('move mode: a banner and a crosshair, clicks set the target and leave the selection alone', async () => {
    const { page } = await fx.open();
    const points = windingTrack(40);
    await showTrackAt(page, points, 10);
    const p10 = await pointPixel(page, points[10]);
    await page.mouse.click(p10.x, p10.y);

    await page.evaluate(() => window.moveModeStart());
    assert.equal(await page.isVisible('#move-banner'), true);
    assert.match(await page.textContent('#move-banner'), /Muovi punto: clicca la nuova posizione/);
    assert.equal(await page.evaluate(() => getComputedStyle(window.map.getCanvas()).cursor), 'crosshair');
    assert.equal(await page.evaluate(() => window.readMoveTarget()), null);

    const spot = { x: p10.x + 120, y: p10.y - 80 };
    await page.mouse.click(spot.x, spot.y);
    const target = await page.evaluate(() => window.readMoveTarget());
    const expected = JSON.parse(await page.evaluate(([x, y]) => window.readLngLatAt(x, y), [spot.x, spot.y]));
    assert.equal(target.length, 2);
    assert.ok(Math.abs(target[0] - expected[0]) < 1e-7 && Math.abs(target[1] - expected[1]) < 1e-7, `${target} vs ${expected}`);
    assert.deepEqual(await selectedIds(page), [10], 'a move click does not change the selection');

    await page.mouse.click(spot.x - 30, spot.y);
    const second = await page.evaluate(() => window.readMoveTarget());
    assert.ok(second[0] < target[0], 'the last click is the target');

    await page.evaluate(() => window.clearMoveTarget());
    assert.equal(await page.evaluate(() => window.readMoveTarget()), null);

    await page.evaluate(() => window.moveModeStop());
    assert.equal(await page.isHidden('#move-banner'), true);
    assert.notEqual(await page.evaluate(() => getComputedStyle(window.map.getCanvas()).cursor), 'crosshair');
    await page.mouse.click(spot.x, spot.y);
    assert.equal(await page.evaluate(() => window.readMoveTarget()), null, 'no target outside move mode');
    assert.deepEqual(await selectedIds(page), [], 'outside move mode the click selects again');
  });

  test('entering move mode again forgets a target clicked before', async () => {
    const { page } = await fx.open();
    await showTrackAt(page, windingTrack(20), 5);
    await page.evaluate(() => window.moveModeStart());
    await page.mouse.click(300, 300);
    assert.notEqual(await page.evaluate(() => window.readMoveTarget()), null);
    await page.evaluate(() => window.moveModeStart());
    assert.equal(await page.evaluate(() => window.readMoveTarget()), null);
    await page.mouse.click(300, 300);
    await page.evaluate(() => window.moveModeStop());
    await page.evaluate(() => window.moveModeStart());
    assert.equal(await page.evaluate(() => window.readMoveTarget()), null, 'a stopped mode leaves no target behind');
  });

  test('readCursorLngLat and readLngLatAt give JSON text of [lng, lat] at the mouse and at a pixel', async () => {
    const { page } = await fx.open();
    await page.evaluate(() => window.map.jumpTo({ center: [9.19, 45.46], zoom: 12 }));
    assert.equal(await page.evaluate(() => window.readCursorLngLat()), null, 'null before the mouse was over the map');

    await page.mouse.move(200, 150);
    const cursor = await page.evaluate(() => window.readCursorLngLat());
    assert.equal(typeof cursor, 'string');
    const at = await page.evaluate(() => window.readLngLatAt(200, 150));
    assert.equal(typeof at, 'string');
    const expected = await page.evaluate(() => window.map.unproject([200, 150]).toArray());
    for (const text of [cursor, at]) {
      const pair = JSON.parse(text);
      assert.equal(pair.length, 2);
      assert.ok(Math.abs(pair[0] - expected[0]) < 1e-9 && Math.abs(pair[1] - expected[1]) < 1e-9, `${text} vs ${expected}`);
    }

    // The mouse leaving keeps the last position over the map.
    await page.mouse.move(200, 150);
    await page.mouse.move(-5, -5);
    assert.equal(await page.evaluate(() => window.readCursorLngLat()), cursor);
  });

  test('positions are given with the longitude in [-180, 180] across the antimeridian', async () => {
    const { page } = await fx.open();
    await page.evaluate(() => window.map.jumpTo({ center: [179.99, -16.5], zoom: 9 }));
    const [lng] = JSON.parse(await page.evaluate(() => window.readLngLatAt(850, 300)));
    assert.ok(lng >= -180 && lng < -179, `east of the antimeridian reads ${lng}`);
    await page.evaluate(() => window.moveModeStart());
    await page.mouse.click(850, 300);
    const [targetLng] = await page.evaluate(() => window.readMoveTarget());
    assert.ok(targetLng >= -180 && targetLng < -179, `move target ${targetLng}`);
  });

  test('recenterFirst frames the whole track', async () => {
    const { page } = await fx.open();
    const points = windingTrack(121);
    await page.evaluate((pts) => {
      window.loadTrack(pts);
      window.map.jumpTo({ center: [-70, -30], zoom: 3 });
      window.recenterFirst();
    }, points);
    const view = await page.evaluate((pts) => {
      const c = window.map.getCanvas();
      const px = pts.map((p) => window.map.project([p.lon, p.lat]));
      return {
        w: c.clientWidth,
        h: c.clientHeight,
        minX: Math.min(...px.map((p) => p.x)),
        maxX: Math.max(...px.map((p) => p.x)),
        minY: Math.min(...px.map((p) => p.y)),
        maxY: Math.max(...px.map((p) => p.y)),
      };
    }, points);
    assert.ok(view.minX >= 0 && view.minY >= 0 && view.maxX <= view.w && view.maxY <= view.h, JSON.stringify(view));
    const spanX = (view.maxX - view.minX) / view.w;
    const spanY = (view.maxY - view.minY) / view.h;
    assert.ok(Math.max(spanX, spanY) > 0.6, `the track fills the view: ${JSON.stringify(view)}`);
  });

  test('recenterFirst on a one-point track centres on it without failing', async () => {
    const { page, errors } = await fx.open();
    await page.evaluate(() => {
      window.loadTrack([{ lat: 44.1, lon: 10.2, flag: true }]);
      window.recenterFirst();
    });
    const c = await page.evaluate(() => window.map.getCenter().toArray());
    assert.ok(Math.abs(c[0] - 10.2) < 1e-6 && Math.abs(c[1] - 44.1) < 1e-6, String(c));
    assert.deepEqual(errors, []);
  });

  test('base layers: satellite with labels at start, labels switch, outdoor map and back', async () => {
    const { page } = await fx.open();
    const visible = () =>
      page.evaluate(() =>
        Object.fromEntries(['satellite', 'labels', 'outdoor'].map((id) => [id, window.map.getLayoutProperty(id, 'visibility')])),
      );
    assert.deepEqual(await visible(), { satellite: 'visible', labels: 'visible', outdoor: 'none' });
    await page.evaluate(() => window.toggleLabels(false));
    assert.deepEqual(await visible(), { satellite: 'visible', labels: 'none', outdoor: 'none' });
    await page.evaluate(() => window.toggleLabels(true));
    assert.deepEqual(await visible(), { satellite: 'visible', labels: 'visible', outdoor: 'none' });

    await page.evaluate(() => window.toggleLabels(false));
    await page.evaluate(() => window.setOutdoor());
    assert.deepEqual(await visible(), { satellite: 'none', labels: 'none', outdoor: 'visible' });
    // The labels command (unchecking it) is the program's way back to the satellite.
    await page.evaluate(() => window.toggleLabels(false));
    assert.deepEqual(await visible(), { satellite: 'visible', labels: 'none', outdoor: 'none' });

    await page.click('.base-switcher button[data-base="outdoor"]');
    assert.deepEqual(await visible(), { satellite: 'none', labels: 'none', outdoor: 'visible' });
    assert.equal(await page.getAttribute('.base-switcher button[data-base="outdoor"]', 'aria-pressed'), 'true');
    await page.click('.base-switcher button[data-base="satellite"]');
    assert.deepEqual(await visible(), { satellite: 'visible', labels: 'visible', outdoor: 'none' }, 'outdoor turned labels on');
  });

  test('credits follow the base map shown, and the scale bar is metric', async () => {
    const { page } = await fx.open();
    const credits = async () => {
      await settle(page);
      return page.textContent('.maplibregl-ctrl-attrib-inner');
    };
    const sat = await credits();
    assert.match(sat, /Esri, Maxar, Earthstar Geographics, and the GIS User Community/);
    assert.doesNotMatch(sat, /OpenTopoMap/);
    await page.evaluate(() => window.setOutdoor());
    const topo = await credits();
    assert.match(topo, /© OpenStreetMap contributors, SRTM \| style © OpenTopoMap \(CC-BY-SA\)/);
    assert.doesNotMatch(topo, /Maxar/);
    assert.match(await page.textContent('.maplibregl-ctrl-scale'), /^\d+\sk?m$/);
  });

  test('the frame button on the page frames the track', async () => {
    const { page } = await fx.open();
    const points = windingTrack(60);
    await page.evaluate((pts) => {
      window.loadTrack(pts);
      window.map.jumpTo({ center: [0, 0], zoom: 2 });
    }, points);
    await page.click('button.frame-track');
    const inView = await page.evaluate((p) => window.map.getBounds().contains([p.lon, p.lat]), points[30]);
    assert.equal(inView, true);
  });
});
