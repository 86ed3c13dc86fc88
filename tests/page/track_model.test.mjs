// The page's track model (data/mappa_track.js) on its own, in Node: building, picking, points in view.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import vm from 'node:vm';
import { repoRoot } from './support/program_dir.mjs';

function loadTrackModel() {
  const context = vm.createContext({ Float64Array, Math, Number, Array, isFinite, Infinity, NaN });
  vm.runInContext(readFileSync(join(repoRoot, 'data', 'mappa_track.js'), 'utf8'), context);
  return context.MarvaneTrack;
}

const Track = loadTrackModel();
// Plain copies: objects made in the script's context have their own prototypes.
const plain = (v) => JSON.parse(JSON.stringify(v));

describe('track model', () => {
  test('build: feature i is position i, waypoints and ends share its coordinates, bounds cover all', () => {
    const t = Track.build([
      { lat: 45.1, lon: 9.2, flag: true },
      { lat: 45.2, lon: 9.0, flag: false },
      { lat: 45.0, lon: 9.3, flag: true },
    ]);
    assert.equal(t.count, 3);
    assert.deepEqual(plain(t.points.features.map((f) => f.properties)), [
      { id: 0, waypoint: true },
      { id: 1, waypoint: false },
      { id: 2, waypoint: true },
    ]);
    assert.deepEqual(plain(t.line.geometry.coordinates), [[9.2, 45.1], [9.0, 45.2], [9.3, 45.0]]);
    assert.deepEqual(plain(t.waypoints.features.map((f) => f.properties.id)), [0, 2]);
    assert.equal(t.waypoints.features[1].geometry.coordinates, t.line.geometry.coordinates[2]);
    assert.deepEqual(plain(t.ends.features.map((f) => [f.properties.end, f.geometry.coordinates])), [
      ['start', [9.2, 45.1]],
      ['finish', [9.3, 45.0]],
    ]);
    assert.deepEqual(plain(t.bounds), [[9.0, 45.0], [9.3, 45.2]]);
  });

  test('build: an empty track has no bounds and no ends; one point has a start only', () => {
    const empty = Track.build([]);
    assert.equal(empty.bounds, null);
    assert.equal(empty.ends.features.length, 0);
    assert.equal(Track.build([{ lat: 1, lon: 2, flag: false }]).ends.features.length, 1);
  });

  test('nearest: the closer of two points in reach, nothing out of reach', () => {
    // At zoom 20 the world is 512 * 2^20 px wide: 1e-5 degrees of longitude is about 14.9 px.
    const t = Track.build([
      { lat: 0, lon: 0, flag: false },
      { lat: 0, lon: 0.00001, flag: false },
    ]);
    assert.equal(Track.nearest(t, { lng: 0.000004, lat: 0 }, 20, 14), 0);
    assert.equal(Track.nearest(t, { lng: 0.000006, lat: 0 }, 20, 14), 1);
    assert.equal(Track.nearest(t, { lng: 0.00003, lat: 0 }, 20, 14), null);
    assert.equal(Track.nearest(t, { lng: 0.00003, lat: 0 }, 18, 14), 1, 'a lower zoom reaches further');
  });

  test('nearest: across the antimeridian and on another copy of the world', () => {
    const t = Track.build([
      { lat: -16.5, lon: 179.99999, flag: false },
      { lat: -16.5, lon: 170, flag: false },
    ]);
    assert.equal(Track.nearest(t, { lng: -179.99999, lat: -16.5 }, 18, 14), 0);
    assert.equal(Track.nearest(t, { lng: 170 - 360, lat: -16.5 }, 18, 14), 1);
  });

  test('plainPointsWithin: only plain points inside the area, at most the limit', () => {
    const points = [];
    for (let i = 0; i < 100; i++) points.push({ lat: 40 + i * 0.001, lon: 9, flag: i % 10 === 0 });
    const t = Track.build(points);
    const inside = Track.plainPointsWithin(t, [[8.9, 40.0105], [9.1, 40.0305]], 1000).map((f) => f.properties.id);
    assert.deepEqual(plain(inside), [11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29]);
    assert.equal(Track.plainPointsWithin(t, [[8.9, 39], [9.1, 41]], 5).length, 5);
  });

  test('plainPointsWithin: a view across the antimeridian', () => {
    const t = Track.build([
      { lat: 0, lon: -175, flag: false },
      { lat: 0, lon: 175, flag: false },
      { lat: 0, lon: 0, flag: false },
    ]);
    const ids = (area) => plain(Track.plainPointsWithin(t, area, 10).map((f) => f.properties.id));
    assert.deepEqual(ids([[170, -1], [190, 1]]), [0, 1]);
    assert.deepEqual(ids([[-190, -1], [-170, 1]]), [0, 1]);
    assert.deepEqual(ids([[-200, -1], [200, 1]]), [0, 1, 2], 'a view wider than the world');
  });

  test('pointsMinZoom: points 20 m apart show from about zoom 14.2, a sparse track from zoom 10', () => {
    const dense = [];
    for (let i = 0; i < 50; i++) dense.push({ lat: 45, lon: 9 + (i * 20) / (111320 * Math.cos((45 * Math.PI) / 180)), flag: false });
    const z = Track.build(dense).pointsMinZoom;
    // 20 m is 7 px where a pixel is 20 / 7 m: 40075017 m * cos(45°) / (512 * 2^z) = 20 / 7.
    assert.ok(Math.abs(z - 14.25) < 0.1, `dense: ${z}`);
    const sparse = [{ lat: 45, lon: 9, flag: false }, { lat: 45.5, lon: 9.5, flag: false }];
    assert.equal(Track.build(sparse).pointsMinZoom, 10);
  });

  test('points and line are made as they are read: no feature at build, one per element read, the same element again', () => {
    const points = [];
    for (let i = 0; i < 1000; i++) points.push({ lat: 40 + i * 1e-4, lon: 9 - i * 1e-4, flag: i % 100 === 0 });
    const start = Track.madeCounts();
    const t = Track.build(points);
    assert.equal(Track.madeCounts().features, start.features, 'no point feature made at build');
    assert.equal(Track.madeCounts().pairs - start.pairs, 1, 'a pair for the last point, an end (the first is a waypoint)');
    const f = t.points.features;
    assert.equal(f.length, 1000);
    assert.equal(f[5], f[5]);
    assert.equal(t.points.features[5], Track.featureAt(t, 5), 'every reader gets the same feature');
    assert.equal(f[100], t.waypoints.features[1], 'a waypoint is the feature of the waypoints list');
    assert.equal(Track.madeCounts().features - start.features, 1);
    assert.equal(t.line.geometry.coordinates[7], Track.pairAt(t, 7));
    assert.deepEqual(plain(t.points), {
      type: 'FeatureCollection',
      features: points.map((p, i) => ({ type: 'Feature', geometry: { type: 'Point', coordinates: [p.lon, p.lat] }, properties: { id: i, waypoint: p.flag } })),
    });
    assert.deepEqual(plain(t.line.geometry.coordinates), points.map((p) => [p.lon, p.lat]));
  });

  test('trimPoints and trimLine forget what was made beyond the limit; it is made again, equal', () => {
    const t = Track.build([0, 1, 2, 3, 4].map((i) => ({ lat: 45 + i * 1e-3, lon: 9, flag: false })));
    const f2 = t.points.features[2];
    const c3 = t.line.geometry.coordinates[3];
    Track.trimPoints(t, 4);
    Track.trimLine(t, 4);
    assert.equal(t.points.features[2], f2, 'within the limit: kept');
    assert.equal(t.line.geometry.coordinates[3], c3);
    plain(t.points);
    plain(t.line);
    Track.trimPoints(t, 4);
    Track.trimLine(t, 4);
    assert.notEqual(t.points.features[2], f2, 'beyond the limit: made again');
    assert.deepEqual(plain(t.points.features[2]), plain(f2));
    assert.notEqual(t.line.geometry.coordinates[3], c3);
    assert.deepEqual(plain(t.line.geometry.coordinates[3]), plain(c3));
  });
});
