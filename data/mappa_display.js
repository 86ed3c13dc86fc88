// What the map library is given to draw the track line: the line thinned to what the screen can show
// at the current zoom, and, when even that is long, only the part around the view. The page's data
// (the "track-line" source as the program reads it) keeps every point. Drawing a 1,000,000-point
// line in full would keep the library's worker busy for seconds and hold hundreds of MB. The pairs
// drawn are those of the page's data (MarvaneTrack.pairAt), made only for the points drawn.
// Needs mappa_track.js. Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var Track = root.MarvaneTrack;

  // MapLibre's world is 512 pixels wide at zoom 0.
  var WORLD_TILE_SIZE = 512;
  // Points closer than this to the last one drawn are left out, at one zoom level more than the
  // view's (zooming in by a level still looks smooth until the line is thinned again).
  var TOLERANCE_PX = 0.4;
  // Beyond this many points only the part around the view is drawn.
  var MAX_DRAWN_POINTS = 50000;

  function inside(area, x, y) {
    return x >= area.x0 && x <= area.x1 && y >= area.y0 && y <= area.y1;
  }

  // Mercator box of [[west, south], [east, north]], grown by `grow` times its size on each side.
  function box(bounds, grow) {
    var x0 = (bounds[0][0] + 180) / 360;
    var x1 = (bounds[1][0] + 180) / 360;
    var y0 = mercatorY(bounds[1][1]);
    var y1 = mercatorY(bounds[0][1]);
    var mx = (x1 - x0) * grow;
    var my = (y1 - y0) * grow;
    return {x0: x0 - mx, x1: x1 + mx, y0: y0 - my, y1: y1 + my};
  }

  function mercatorY(lat) {
    var clamped = Math.max(-85.051129, Math.min(85.051129, lat));
    var s = Math.sin((clamped * Math.PI) / 180);
    return 0.5 - Math.log((1 + s) / (1 - s)) / (4 * Math.PI);
  }

  // The positions kept: the first and the last, and every point at least `step` (Mercator units) from
  // the last one kept. Points without coordinates are skipped.
  function thinned(track, step) {
    var n = track.count;
    var mx = track.mercX;
    var my = track.mercY;
    var kept = [];
    var lastX = NaN;
    var lastY = NaN;
    var step2 = step * step;
    for (var i = 0; i < n; i++) {
      var x = mx[i];
      var y = my[i];
      if (!(x === x && y === y)) continue; // NaN
      var dx = x - lastX;
      var dy = y - lastY;
      if (i === n - 1 || !(dx * dx + dy * dy < step2)) {
        kept.push(i);
        lastX = x;
        lastY = y;
      }
    }
    return kept;
  }

  function drawnZoom(zoom) {
    return Math.max(0, Math.floor(zoom) + 1);
  }

  // The line to draw for a view: {feature, count, zoom, area}. `bounds` is the view's
  // [[west, south], [east, north]]; area is the Mercator box drawn, null for the whole line.
  function line(track, zoom, bounds) {
    var z = drawnZoom(zoom);
    var step = TOLERANCE_PX / (WORLD_TILE_SIZE * Math.pow(2, z));
    var kept = thinned(track, step);
    if (kept.length <= MAX_DRAWN_POINTS || !bounds) {
      var out = new Array(kept.length);
      for (var k = 0; k < kept.length; k++) out[k] = Track.pairAt(track, kept[k]);
      return {feature: Track.lineFeature(out), count: kept.length, zoom: z, area: null};
    }
    // Only the pieces near the view, each with one point beyond it so the line leaves the view.
    var area = box(bounds, 0.5);
    var parts = [];
    var part = null;
    var count = 0;
    for (var j = 0; j < kept.length; j++) {
      var i = kept[j];
      var near =
        inside(area, track.mercX[i], track.mercY[i]) ||
        (j > 0 && inside(area, track.mercX[kept[j - 1]], track.mercY[kept[j - 1]])) ||
        (j + 1 < kept.length && inside(area, track.mercX[kept[j + 1]], track.mercY[kept[j + 1]]));
      if (near) {
        if (!part) {
          part = [];
          parts.push(part);
        }
        part.push(Track.pairAt(track, i));
        count++;
      } else {
        part = null;
      }
    }
    var feature = {type: 'Feature', properties: {}, geometry: {type: 'MultiLineString', coordinates: parts}};
    return {feature: feature, count: count, zoom: z, area: area};
  }

  // Whether a line drawn (the result of `line`) still serves a view at `zoom` showing `bounds`: the
  // same zoom level and the view inside the area drawn.
  function serves(drawn, zoom, bounds) {
    if (!drawn || drawn.zoom !== drawnZoom(zoom)) return false;
    if (!drawn.area) return true;
    var view = box(bounds, 0);
    var a = drawn.area;
    return view.x0 >= a.x0 && view.x1 <= a.x1 && view.y0 >= a.y0 && view.y1 <= a.y1;
  }

  root.MarvaneDisplay = {line: line, serves: serves, MAX_DRAWN_POINTS: MAX_DRAWN_POINTS};
})(typeof window !== 'undefined' ? window : globalThis);
