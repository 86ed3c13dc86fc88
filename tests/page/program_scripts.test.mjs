// The program's own scripts (the text built by src/map/page_scripts.cpp) run against the map page.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, runScript, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { pageScripts } from './support/page_scripts.mjs';
import { windingTrack } from './support/track.mjs';

const setSelected = (page, properties) =>
  page.evaluate((props) => {
    window.map.getSource('selected-point').setData({
      type: 'FeatureCollection',
      features: [{ type: 'Feature', geometry: { type: 'Point', coordinates: [9.1, 40.05] }, properties: props }],
    });
  }, properties);

describe('program scripts on the map page', { skip: noBrowser }, () => {
  const fx = mapPageFixture();
  const js = noBrowser ? null : pageScripts();

  async function withTrack(points = windingTrack(40)) {
    const opened = await fx.open();
    await runScript(opened.page, js.load_track(points));
    return { ...opened, points };
  }

  test('load_track, then the selection query reads null until a point is selected', async () => {
    const { page, points } = await withTrack();
    const count = await page.evaluate(() => window.map.getSource('track-points')._data.features.length);
    assert.equal(count, points.length);
    assert.equal(await runScript(page, js.selected_index()), null);
  });

  test('focus_point selects track position i, centres the map on it and the query reads i', async () => {
    const { page, points } = await withTrack();
    await page.evaluate(() => window.map.jumpTo({ center: [0, 0], zoom: 14 }));
    const moved = page.evaluate(() => new Promise((resolve) => window.map.once('moveend', resolve)));
    await runScript(page, js.focus_point(23));
    await moved;
    assert.equal(await runScript(page, js.selected_index()), 23);
    const c = await page.evaluate(() => window.map.getCenter().toArray());
    assert.ok(Math.abs(c[0] - points[23].lon) < 1e-6 && Math.abs(c[1] - points[23].lat) < 1e-6, String(c));
    assert.match(await page.textContent('#selection-info'), /Punto 23/);
  });

  test('focus_point on position 0 is a selection too, and one past the end selects nothing', async () => {
    const { page, points } = await withTrack();
    await runScript(page, js.focus_point(0));
    assert.equal(await runScript(page, js.selected_index()), 0);
    await runScript(page, js.clear_selection());
    await runScript(page, js.focus_point(points.length));
    assert.equal(await runScript(page, js.selected_index()), null);
  });

  test('the selection query reads what a map click selected', async () => {
    const { page, points } = await withTrack();
    await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 18 }), points[12]);
    await settle(page);
    const p = await pixelOf(page, [points[12].lon, points[12].lat]);
    await page.mouse.click(p.x + 2, p.y + 2);
    assert.equal(await runScript(page, js.selected_index()), 12);
  });

  test('the selection query reads id, else idx, else i, as a number or numeric text', async () => {
    const { page } = await withTrack();
    const cases = [
      [{ id: 5 }, 5],
      [{ id: null, idx: 7 }, 7],
      [{ i: 9 }, 9],
      [{ id: '12' }, 12],
      [{ id: 'dodici' }, null],
      [{ waypoint: true }, null],
    ];
    for (const [props, expected] of cases) {
      await setSelected(page, props);
      assert.equal(await runScript(page, js.selected_index()), expected, JSON.stringify(props));
    }
  });

  test('clear_selection empties the selection and the query then reads null', async () => {
    const { page } = await withTrack();
    await runScript(page, js.focus_point(4));
    assert.equal(await runScript(page, js.selected_index()), 4);
    await runScript(page, js.clear_selection());
    assert.equal(await runScript(page, js.selected_index()), null);
    assert.deepEqual(await page.evaluate(() => window.map.getSource('selected-point')._data.features), []);
  });

  test('move mode scripts: start, read the clicked target as JSON text, clear it, stop', async () => {
    const { page } = await withTrack();
    await runScript(page, js.focus_point(10));
    await runScript(page, js.move_mode_start());
    assert.equal(await page.isVisible('#move-banner'), true);
    assert.equal(await runScript(page, js.read_move_target()), null);

    await page.mouse.click(420, 260);
    const text = await runScript(page, js.read_move_target());
    assert.equal(typeof text, 'string');
    const target = JSON.parse(text);
    const expected = await page.evaluate(() => window.map.unproject([420, 260]).wrap().toArray());
    assert.equal(target.length, 2);
    assert.ok(Math.abs(target[0] - expected[0]) < 1e-9 && Math.abs(target[1] - expected[1]) < 1e-9);
    assert.equal(await runScript(page, js.read_move_target()), text, 'the target stays until cleared');
    assert.equal(await runScript(page, js.selected_index()), 10, 'the selection survives the move click');

    await runScript(page, js.clear_move_target());
    assert.equal(await runScript(page, js.read_move_target()), null);
    await runScript(page, js.move_mode_stop());
    assert.equal(await page.isHidden('#move-banner'), true);
  });

  test('read_cursor and read_lnglat_at give JSON text of [lng, lat]', async () => {
    const { page } = await withTrack();
    assert.equal(await runScript(page, js.read_cursor()), null);
    await page.mouse.move(333, 222);
    const expected = await page.evaluate(() => window.map.unproject([333, 222]).toArray());
    for (const text of [await runScript(page, js.read_cursor()), await runScript(page, js.read_lnglat_at(333, 222))]) {
      const pair = JSON.parse(text);
      assert.ok(Math.abs(pair[0] - expected[0]) < 1e-9 && Math.abs(pair[1] - expected[1]) < 1e-9, text);
    }
  });

  test('recenter_when_idle sent after load_track frames the new track', async () => {
    const { page } = await fx.open();
    await page.evaluate(() => window.map.jumpTo({ center: [140, 35], zoom: 6 }));
    await settle(page);
    const points = windingTrack(80);
    await runScript(page, js.load_track(points));
    await runScript(page, js.recenter_when_idle());
    await page.waitForFunction(
      (pts) => pts.every((p) => window.map.getBounds().contains([p.lon, p.lat])) && window.map.getZoom() > 12,
      points,
      { timeout: 10000 },
    );
  });

  test('toggle_labels and set_outdoor switch the base layers', async () => {
    const { page } = await withTrack();
    const vis = (id) => page.evaluate((l) => window.map.getLayoutProperty(l, 'visibility'), id);
    await runScript(page, js.toggle_labels(false));
    assert.equal(await vis('labels'), 'none');
    await runScript(page, js.toggle_labels(true));
    assert.equal(await vis('labels'), 'visible');
    await runScript(page, js.set_outdoor());
    assert.equal(await vis('outdoor'), 'visible');
    assert.equal(await vis('satellite'), 'none');
  });

  test('no script leaves an error in the page', async () => {
    const { page, errors } = await withTrack();
    for (const s of [
      js.recenter_when_idle(),
      js.selected_index(),
      js.toggle_labels(true),
      js.set_outdoor(),
      js.move_mode_start(),
      js.read_move_target(),
      js.clear_move_target(),
      js.move_mode_stop(),
      js.clear_selection(),
      js.read_cursor(),
      js.read_lnglat_at(10, 10),
      js.focus_point(3),
      js.set_language('es', 'Mapa no disponible sin conexión: se ve el mapa del mundo integrado'),
    ]) {
      await runScript(page, s);
    }
    await settle(page);
    assert.deepEqual(errors, []);
  });
});
