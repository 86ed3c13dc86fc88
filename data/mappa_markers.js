// Clicks on waypoint markers: a click inside the red dot as drawn selects that waypoint, even where
// plain track points lie nearer to the click (dense tracks put them under every marker).
// Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  // The value of a paint property at `zoom`: a number, or a linear zoom ramp
  // ['interpolate', ['linear'], ['zoom'], z0, v0, z1, v1, ...]; null for anything else.
  function valueAtZoom(value, zoom) {
    if (typeof value === 'number') return value;
    if (!Array.isArray(value) || value[0] !== 'interpolate' || !Array.isArray(value[2]) || value[2][0] !== 'zoom') {
      return null;
    }
    var stops = value.slice(3);
    if (stops.length < 2) return null;
    if (zoom <= stops[0]) return stops[1];
    for (var k = 2; k < stops.length; k += 2) {
      if (zoom <= stops[k]) {
        var z0 = stops[k - 2];
        var v0 = stops[k - 1];
        return v0 + ((stops[k + 1] - v0) * (zoom - z0)) / (stops[k] - z0);
      }
    }
    return stops[stops.length - 1];
  }

  // The radius in screen pixels of the markers of circle layer `layerId` as drawn now, outline included.
  function drawnRadius(map, layerId) {
    if (!map.getLayer(layerId)) return 0;
    var zoom = map.getZoom();
    var radius = valueAtZoom(map.getPaintProperty(layerId, 'circle-radius'), zoom);
    var stroke = valueAtZoom(map.getPaintProperty(layerId, 'circle-stroke-width'), zoom);
    return (radius === null ? 5 : radius) + (stroke === null ? 0 : stroke);
  }

  // The track position of the waypoint whose marker (layer `layerId`) holds the screen point {x, y}, the
  // nearest when markers overlap; null when the point is on none.
  function waypointAt(map, track, point, layerId) {
    var r = drawnRadius(map, layerId);
    if (!(r > 0) || !point) return null;
    var best = r * r;
    var found = null;
    var features = track.waypoints.features;
    for (var k = 0; k < features.length; k++) {
      var c = features[k].geometry.coordinates;
      if (!isFinite(c[0]) || !isFinite(c[1])) continue;
      var p = map.project(c);
      var dx = p.x - point.x;
      var dy = p.y - point.y;
      var d = dx * dx + dy * dy;
      if (d <= best) {
        best = d;
        found = features[k].properties.id;
      }
    }
    return found;
  }

  root.MarvaneMarkers = {waypointAt: waypointAt, drawnRadius: drawnRadius, valueAtZoom: valueAtZoom};
})(typeof window !== 'undefined' ? window : globalThis);
