// The track as the map page keeps it: flat arrays of coordinates, waypoint flags and Web Mercator
// positions (for finding points on the screen), plus the waypoints as GeoJSON. The GeoJSON of every
// point and of the whole line is made only where it is read: `points` and `line` are arrays whose
// elements come into being on first access, so a 1,000,000-point track costs tens of MB, not
// hundreds, while every reader still sees plain GeoJSON. Built with plain loops: a 100,000-point
// track must load in a fraction of a second. Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  // MapLibre's world is 512 pixels wide at zoom 0.
  var WORLD_TILE_SIZE = 512;
  // Plain points are drawn once they stand this many pixels apart, for the typical spacing of the track.
  var POINT_SPACING_PX = 7;
  var MAX_LAT = 85.051129;

  // How many point features and coordinate pairs have been made so far, all tracks together.
  var made = {features: 0, pairs: 0};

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

  // ---- Arrays made on demand ---------------------------------------------------------------------------

  // The position named by a property key of an array of `count` elements, or -1.
  function positionOf(key, count) {
    if (typeof key !== 'string') return -1;
    var i = Number(key);
    return i >= 0 && i < count && Math.floor(i) === i && String(i) === key ? i : -1;
  }

  // A true array (Array.isArray, JSON, iteration, every array method) of `count` elements, element i
  // being make(i), made when first read and then kept. Writes, deletions and a shorter length act on
  // it as on any array. {array, at(i), made()}: `at` reads without going through the proxy.
  function lazyArray(count, make) {
    // A write far beyond the start keeps the elements in a dictionary, which holds only those made
    // (its length set alone would reserve a slot for every element).
    var items = [];
    if (count > 0) items[count - 1] = undefined;
    var done = new Uint8Array(count);
    var madeCount = 0;
    function fill(i) {
      if (done[i]) return;
      done[i] = 1;
      if (i < items.length) {
        items[i] = make(i);
        madeCount++;
      }
    }
    function fillAll() {
      for (var i = 0; i < count; i++) fill(i);
    }
    // A write or a deletion settles the element: it is not made afterwards.
    function settle(key) {
      var i = positionOf(key, count);
      if (i >= 0) done[i] = 1;
    }
    var array = new Proxy(items, {
      get: function (target, key) {
        var i = positionOf(key, count);
        if (i >= 0) fill(i);
        return target[key];
      },
      has: function (target, key) {
        var i = positionOf(key, count);
        if (i >= 0) fill(i);
        return key in target;
      },
      getOwnPropertyDescriptor: function (target, key) {
        var i = positionOf(key, count);
        if (i >= 0) fill(i);
        return Reflect.getOwnPropertyDescriptor(target, key);
      },
      ownKeys: function (target) {
        fillAll();
        return Reflect.ownKeys(target);
      },
      set: function (target, key, value) {
        settle(key);
        target[key] = value;
        return true;
      },
      defineProperty: function (target, key, descriptor) {
        settle(key);
        return Reflect.defineProperty(target, key, descriptor);
      },
      deleteProperty: function (target, key) {
        settle(key);
        return Reflect.deleteProperty(target, key);
      }
    });
    return {
      array: array,
      at: function (i) {
        fill(i);
        return items[i];
      },
      made: function () {
        return madeCount;
      }
    };
  }

  // ---- The track ---------------------------------------------------------------------------------------

  function newPair(track, i) {
    made.pairs++;
    return [track.lngLat[2 * i], track.lngLat[2 * i + 1]];
  }

  // The coordinate pair of position i as the line holds it; a waypoint's is the one its feature holds.
  function makePair(track, i) {
    var w = track.waypointAt.get(i);
    return w ? w.geometry.coordinates : newPair(track, i);
  }

  // Point feature i of the track, {id: i, waypoint}; a waypoint's is the one of the waypoints list.
  function makeFeature(track, i) {
    var w = track.waypointAt.get(i);
    if (w) return w;
    made.features++;
    return pointFeature(newPair(track, i), {id: i, waypoint: false});
  }

  // The track's lazy array of makeItem(track, i), kept under `key`, with `data` = wrap(its array).
  function cachedView(track, key, makeItem, wrap) {
    if (!track[key]) {
      var view = lazyArray(track.count, function (i) {
        return makeItem(track, i);
      });
      view.data = wrap(view.array);
      track[key] = view;
    }
    return track[key];
  }

  function pointsView(track) {
    return cachedView(track, 'pointsView', makeFeature, featureCollection);
  }

  function lineView(track) {
    return cachedView(track, 'lineView', makePair, lineFeature);
  }

  // points: [{lat, lon, flag}] in track order. Feature i of `points` is track position i, with
  // properties {id: i, waypoint: flag}.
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
  // The track keeps both arrays. Its `points` (FeatureCollection) and `line` (LineString feature) are
  // made as they are read; the waypoints and the ends are made at once and share their coordinate
  // pairs with those.
  function buildFromArrays(lngLat, flags) {
    var n = flags.length;
    var mercX = new Float64Array(n);
    var mercY = new Float64Array(n);
    var waypoints = [];
    var waypointAt = new Map();
    var west = Infinity;
    var south = Infinity;
    var east = -Infinity;
    var north = -Infinity;
    for (var i = 0; i < n; i++) {
      var lng = lngLat[2 * i];
      var lat = lngLat[2 * i + 1];
      if (flags[i] === 1) {
        var w = pointFeature([lng, lat], {id: i, waypoint: true});
        waypoints.push(w);
        waypointAt.set(i, w);
      }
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
    var track = {
      count: n,
      lngLat: lngLat,
      flags: flags,
      waypointAt: waypointAt,
      waypoints: featureCollection(waypoints),
      ends: null,
      mercX: mercX,
      mercY: mercY,
      bounds: west <= east ? [[west, south], [east, north]] : null,
      pointsMinZoom: 0,
      pointsView: null,
      lineView: null
    };
    var ends = [];
    if (n > 0) ends.push(pointFeature(pairAt(track, 0), {end: 'start'}));
    if (n > 1) ends.push(pointFeature(pairAt(track, n - 1), {end: 'finish'}));
    track.ends = featureCollection(ends);
    Object.defineProperty(track, 'points', {
      enumerable: true,
      get: function () {
        return pointsView(track).data;
      }
    });
    Object.defineProperty(track, 'line', {
      enumerable: true,
      get: function () {
        return lineView(track).data;
      }
    });
    track.pointsMinZoom = pointsMinZoom(track);
    return track;
  }

  function empty() {
    return build([]);
  }

  // The coordinate pair of position i, the very one `line` holds there.
  function pairAt(track, i) {
    return lineView(track).at(i);
  }

  // Point feature i, the very one `points` holds there.
  function featureAt(track, i) {
    return pointsView(track).at(i);
  }

  // Forget the point features (the line pairs) made so far when more than `limit` are held: they are
  // made again when read. Readers holding the old ones keep them.
  function trimPoints(track, limit) {
    if (track.pointsView && track.pointsView.made() > limit) track.pointsView = null;
  }

  function trimLine(track, limit) {
    if (track.lineView && track.lineView.made() > limit) track.lineView = null;
  }

  // How many point features and coordinate pairs have been made since the page started.
  function madeCounts() {
    return {features: made.features, pairs: made.pairs};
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
    for (var i = 0; i < track.count && out.length < limit; i++) {
      var y = track.mercY[i];
      if (!(y >= y0 && y <= y1)) continue;
      var x = track.mercX[i];
      // Bring x into [x0, x0 + 1) so views across the antimeridian work.
      var shifted = x - Math.floor(x - x0);
      if (!wraps && shifted > x1) continue;
      if (track.flags[i] === 1) continue;
      out.push(featureAt(track, i));
    }
    return out;
  }

  root.MarvaneTrack = {
    build: build,
    buildFromArrays: buildFromArrays,
    empty: empty,
    pairAt: pairAt,
    featureAt: featureAt,
    trimPoints: trimPoints,
    trimLine: trimLine,
    madeCounts: madeCounts,
    nearest: nearest,
    plainPointsWithin: plainPointsWithin,
    featureCollection: featureCollection,
    lineFeature: lineFeature,
    pointFeature: pointFeature
  };
})(typeof window !== 'undefined' ? window : globalThis);
