// The compact track of loadTrackPacked and the page's own reports to the program through the web
// channel, in a real browser. The channel is a stand-in with Qt's shape (qt.webChannelTransport and
// QWebChannel) that records what the page reports.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, pixelOf, runScript, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';
import { packCoordinates, pageScripts } from './support/page_scripts.mjs';
import { windingTrack } from './support/track.mjs';

const js = pageScripts();

function standInChannel() {
  window.__reports = [];
  window.qt = { webChannelTransport: {} };
  window.QWebChannel = function (transport, ready) {
    const record = (kind) => (value) => window.__reports.push([kind, value]);
    const trackRead = (serial, read) => window.__reports.push(['track', serial, read]);
    setTimeout(() => ready({ objects: { marvane: { selectionChanged: record('selection'), moveTargetSet: record('target'), trackRead } } }), 0);
  };
}

const reports = (page) => page.evaluate(() => window.__reports.splice(0));
const sources = (page) =>
  page.evaluate(() => {
    const read = (id) => JSON.parse(JSON.stringify(window.map.getSource(id)._data));
    return {
      line: read('track-line'),
      points: read('track-points'),
      waypoints: window.map.getSource('track-waypoints')._data,
      selected: read('selected-point'),
    };
  });

// The track's bytes as the program serves them at its address (map/track_transfer.h).
function trackBytes(points) {
  return { type: 'application/octet-stream', body: Buffer.from(packCoordinates(points), 'base64') };
}

const waitForReport = (page, kind) => page.waitForFunction((k) => window.__reports.some((r) => r[0] === k), kind);

describe('compact track and page reports', { skip: noBrowser }, () => {
  const served = new Map();
  const fx = mapPageFixture({ override: (path) => served.get(path) });

  test('load_track_from reads the coordinates as bytes, gives the sources of load_track_packed and reports its serial', async () => {
    const { page, errors } = await fx.open({ beforeLoad: standInChannel });
    const points = windingTrack(121);
    points[3] = { lat: 40.1, lon: -0.5, flag: false };
    served.set('/track/7', trackBytes(points));
    await runScript(page, js.load_track_packed(points));
    const fromPacked = await sources(page);
    await runScript(page, js.load_track(windingTrack(5)));
    await reports(page);

    await runScript(page, js.load_track_from('/track/7', points, 7));
    await waitForReport(page, 'track');
    assert.deepEqual(await reports(page), [['track', 7, true]]);
    assert.deepEqual(await sources(page), fromPacked);
    assert.deepEqual(errors, []);
  });

  test('coordinates that cannot be read are reported unread and the track shown stays', async () => {
    const { page } = await fx.open({ beforeLoad: standInChannel });
    const points = windingTrack(30);
    await runScript(page, js.load_track_packed(points));
    const before = await sources(page);
    await reports(page);

    await runScript(page, js.load_track_from('/track/none', windingTrack(8), 8));
    await waitForReport(page, 'track');
    assert.deepEqual(await reports(page), [['track', 8, false]]);
    assert.deepEqual(await sources(page), before);
  });

  test('a track sent while the bytes of an earlier one are on their way is the one shown', async () => {
    const { page } = await fx.open({ beforeLoad: standInChannel });
    served.set('/track/9', trackBytes(windingTrack(50)));
    const later = windingTrack(12);
    await runScript(page, js.load_track_from('/track/9', windingTrack(50), 9) + js.load_track_packed(later));
    // A load that has been answered since: the earlier bytes have arrived by then.
    served.set('/track/10', trackBytes(later));
    await runScript(page, js.load_track_from('/track/10', later, 10));
    await waitForReport(page, 'track');
    assert.deepEqual(await reports(page), [['track', 10, true]]);
    assert.equal((await sources(page)).points.features.length, 12);
  });

  test('load_track_packed gives the very sources that load_track gives', async () => {
    const { page, errors } = await fx.open();
    const points = windingTrack(121);
    points[3] = { lat: 40.1, lon: -0.5, flag: false }; // a sign and a zero-ish longitude
    await runScript(page, js.load_track(points));
    const fromJson = await sources(page);
    await runScript(page, js.load_track(windingTrack(5)));
    await runScript(page, js.load_track_packed(points));
    const fromPacked = await sources(page);
    assert.equal(fromPacked.points.features.length, 121);
    assert.deepEqual(fromPacked, fromJson);
    assert.deepEqual(
      fromPacked.points.features.map((f) => f.properties.waypoint),
      points.map((p) => p.flag),
    );
    assert.deepEqual(fromPacked.points.features[3].geometry.coordinates, [-0.5, 40.1]);
    assert.deepEqual(errors, []);
  });

  test('a click on a point reports the selection at once, as the selection query reads it', async () => {
    const { page } = await fx.open({ beforeLoad: standInChannel });
    const points = windingTrack(40);
    await runScript(page, js.load_track_packed(points));
    await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 18 }), points[17]);
    await settle(page);
    await reports(page);

    const p17 = await pixelOf(page, [points[17].lon, points[17].lat]);
    await page.mouse.click(p17.x + 2, p17.y - 2);
    assert.deepEqual(await reports(page), [['selection', 17]]);
    assert.equal(await runScript(page, js.selected_index()), 17);

    await page.mouse.click(p17.x + 80, p17.y + 80);
    assert.deepEqual(await reports(page), [['selection', null]], 'a click away from the track clears it');

    await runScript(page, js.focus_point(30));
    assert.deepEqual(await reports(page), [['selection', 30]], 'a selection made by the program is reported too');
    await runScript(page, js.clear_selection());
    assert.deepEqual(await reports(page), [['selection', null]]);
  });

  test('the reported value is the one the selection query gives for every form of the property', async () => {
    const { page } = await fx.open({ beforeLoad: standInChannel });
    await runScript(page, js.load_track_packed(windingTrack(40)));
    await reports(page);
    const forms = ['{id: null, idx: 7}', "{id: '12'}", "{id: 'abc'}", "{id: ' '}", '{i: 3.75}', '{id: true}', '{}'];
    for (const props of forms) {
      await page.evaluate(
        (p) =>
          window.map.getSource('selected-point').setData({
            type: 'FeatureCollection',
            features: [{ type: 'Feature', properties: (0, eval)(`(${p})`), geometry: { type: 'Point', coordinates: [9, 40] } }],
          }),
        props,
      );
      const queried = await runScript(page, js.selected_index());
      assert.deepEqual(await reports(page), [['selection', queried]], props);
    }
  });

  test('in move mode a click reports the target as read_move_target gives it, and no selection', async () => {
    const { page } = await fx.open({ beforeLoad: standInChannel });
    const points = windingTrack(40);
    await runScript(page, js.load_track_packed(points));
    await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 17 }), points[10]);
    await settle(page);
    await runScript(page, js.focus_point(10));
    await runScript(page, js.move_mode_start());
    await reports(page);

    const p10 = await pixelOf(page, [points[10].lon, points[10].lat]);
    await page.mouse.click(p10.x + 90, p10.y - 40);
    const got = await reports(page);
    assert.equal(got.length, 1);
    assert.equal(got[0][0], 'target');
    assert.equal(got[0][1], await runScript(page, js.read_move_target()));
    assert.equal(JSON.parse(got[0][1]).length, 2);
  });

  test('without a channel the page works as before and the program queries it', async () => {
    const { page, errors } = await fx.open();
    const points = windingTrack(40);
    await runScript(page, js.load_track_packed(points));
    await page.evaluate((p) => window.map.jumpTo({ center: [p.lon, p.lat], zoom: 18 }), points[5]);
    await settle(page);
    const p5 = await pixelOf(page, [points[5].lon, points[5].lat]);
    await page.mouse.click(p5.x, p5.y);
    assert.equal(await runScript(page, js.selected_index()), 5);
    assert.deepEqual(errors, []);
  });
});
