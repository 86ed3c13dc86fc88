// The track as the map page keeps it: GeoJSON for the sources and Web Mercator coordinates for finding
// points on the screen. Built with plain loops: a 100,000-point track must load in a fraction of a second.
// Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  // MapLibre's world is 512 pixels wide at zoom 0.
  var WORLD_TILE_SIZE = 512;
  // Plain points are drawn once they stand this many pixels apart, for the typical spacing of the track.
  var POINT_SPACING_PX = 7;
  var MAX_LAT = 85.051129;

  function featureCollection(features) {
    return {type: 'FeatureCollection', features: features || []};
  }

  function lineFeature(coordinates) {
    return {type: 'Feature', properties: {}, geometry: {type: 'LineString', coordinates: coordinates}};
  }

  function pointFeature(coordinates, properties) {
    return {type: 'Feature', geometry: {type: 'Point', coordinates: coordinates}, properties: properties || {}};
  }

  function mercatorX(lng) {
    return (lng + 180) / 360;
  }

  function mercatorY(lat) {
    var clamped = Math.max(-MAX_LAT, Math.min(MAX_LAT, lat));
    var s = Math.sin((clamped * Math.PI) / 180);
    return 0.5 - Math.log((1 + s) / (1 - s)) / (4 * Math.PI);
  }

  function worldSize(zoom) {
    return WORLD_TILE_SIZE * Math.pow(2, zoom);
  }

  // points: [{lat, lon, flag}] in track order. Feature i of `points` is track position i, with
  // properties {id: i, waypoint: flag}; the line, the points and the waypoints share the coordinate pairs.
  function build(points) {
    var n = points.length;
    var lngLat = new Float64Array(2 * n);
    var flags = new Uint8Array(n);
    for (var i = 0; i < n; i++) {
      var p = points[i] || {};
      lngLat[2 * i] = Number(p.lon);
      lngLat[2 * i + 1] = Number(p.lat);
      flags[i] = p.flag === true ? 1 : 0;
    }
    return buildFromArrays(lngLat, flags);
  }

  // The same from flat arrays: lngLat holds lon, lat for each point; flags[i] is 1 for waypoints.
  function buildFromArrays(lngLat, flags) {
    var n = flags.length;
    var coordinates = new Array(n);
    var features = new Array(n);
    var waypoints = [];
    var mercX = new Float64Array(n);
    var mercY = new Float64Array(n);
    var west = Infinity;
    var south = Infinity;
    var east = -Infinity;
    var north = -Infinity;
    for (var i = 0; i < n; i++) {
      var lng = lngLat[2 * i];
      var lat = lngLat[2 * i + 1];
      var flag = flags[i] === 1;
      var pair = [lng, lat];
      var feature = pointFeature(pair, {id: i, waypoint: flag});
      coordinates[i] = pair;
      features[i] = feature;
      if (flag) waypoints.push(feature);
      if (isFinite(lng) && isFinite(lat)) {
        mercX[i] = mercatorX(lng);
        mercY[i] = mercatorY(lat);
        if (lng < west) west = lng;
        if (lng > east) east = lng;
        if (lat < south) south = lat;
        if (lat > north) north = lat;
      } else {
        mercX[i] = NaN;
        mercY[i] = NaN;
      }
    }
    var ends = [];
    if (n > 0) ends.push(pointFeature(coordinates[0], {end: 'start'}));
    if (n > 1) ends.push(pointFeature(coordinates[n - 1], {end: 'finish'}));
    var track = {
      count: n,
      line: lineFeature(coordinates),
      points: featureCollection(features),
      waypoints: featureCollection(waypoints),
      ends: featureCollection(ends),
      mercX: mercX,
      mercY: mercY,
      bounds: west <= east ? [[west, south], [east, north]] : null,
      pointsMinZoom: 0
    };
    track.pointsMinZoom = pointsMinZoom(track);
    return track;
  }

  function empty() {
    return build([]);
  }

  // The zoom from which plain points stand apart on the screen, from the median spacing of (a sample of)
  // the track: a dense GPS log at a low zoom would only smear the line.
  function pointsMinZoom(track) {
    var steps = Math.min(track.count - 1, 2000);
    if (steps < 1) return 0;
    var stride = (track.count - 1) / steps;
    var gaps = [];
    for (var k = 0; k < steps; k++) {
      var a = Math.floor(k * stride);
      var dx = track.mercX[a + 1] - track.mercX[a];
      var dy = track.mercY[a + 1] - track.mercY[a];
      var d = Math.sqrt(dx * dx + dy * dy);
      if (d > 0) gaps.push(d);
    }
    if (!gaps.length) return 0;
    gaps.sort(function (x, y) {
      return x - y;
    });
    var typical = gaps[Math.floor(gaps.length / 2)];
    var zoom = Math.log(POINT_SPACING_PX / (typical * WORLD_TILE_SIZE)) / Math.LN2;
    return Math.max(10, Math.min(18, zoom));
  }

  // The track position nearest to {lng, lat} within radiusPx screen pixels at `zoom`, or null. The map is
  // never tilted, so screen distance is Mercator distance times the world size.
  function nearest(track, lngLat, zoom, radiusPx) {
    if (!track.count || !lngLat) return null;
    var r = radiusPx / worldSize(zoom);
    var best = r * r;
    var bestIndex = null;
    var x = mercatorX(lngLat.lng);
    var y = mercatorY(lngLat.lat);
    var mx = track.mercX;
    var my = track.mercY;
    for (var i = 0; i < track.count; i++) {
      var dx = mx[i] - x;
      dx -= Math.round(dx); // the nearest copy of the world
      var dy = my[i] - y;
      var d = dx * dx + dy * dy;
      if (d <= best) {
        best = d;
        bestIndex = i;
      }
    }
    return bestIndex;
  }

  // The plain (non-waypoint) point features inside bounds [[west, south], [east, north]], at most `limit`.
  function plainPointsWithin(track, bounds, limit) {
    var x0 = mercatorX(bounds[0][0]);
    var x1 = mercatorX(bounds[1][0]);
    var y0 = mercatorY(bounds[1][1]);
    var y1 = mercatorY(bounds[0][1]);
    var wraps = x1 - x0 >= 1;
    var out = [];
    var features = track.points.features;
    for (var i = 0; i < track.count && out.length < limit; i++) {
      var y = track.mercY[i];
      if (!(y >= y0 && y <= y1)) continue;
      var x = track.mercX[i];
      // Bring x into [x0, x0 + 1) so views across the antimeridian work.
      var shifted = x - Math.floor(x - x0);
      if (!wraps && shifted > x1) continue;
      if (features[i].properties.waypoint) continue;
      out.push(features[i]);
    }
    return out;
  }

  root.MarvaneTrack = {
    build: build,
    buildFromArrays: buildFromArrays,
    empty: empty,
    nearest: nearest,
    plainPointsWithin: plainPointsWithin,
    featureCollection: featureCollection,
    lineFeature: lineFeature,
    pointFeature: pointFeature
  };
})(typeof window !== 'undefined' ? window : globalThis);
