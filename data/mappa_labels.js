// Note numbers on the map: each waypoint marker shows the number of its note in the roadbook, so the
// map and the notes column can be matched at a glance. The number of a marker is its place among the
// waypoints in track order, which is how the program numbers its notes. The numbers are drawn as
// images made here (a symbol layer without text needs no font files, which could not be fetched
// offline). Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var SOURCE = 'waypoint-numbers';
  var LAYER = 'waypoint-numbers';
  var IMAGE_PREFIX = 'note-number-';
  var FONT_PX = 11;

  // One point per waypoint of `track` (MarvaneTrack.build), in track order, with {num, id}: num counts
  // the waypoints from 1, id is the track position.
  function numberFeatures(track) {
    var waypoints = track.waypoints.features;
    var features = new Array(waypoints.length);
    for (var k = 0; k < waypoints.length; k++) {
      var w = waypoints[k];
      features[k] = {
        type: 'Feature',
        geometry: {type: 'Point', coordinates: w.geometry.coordinates},
        properties: {num: k + 1, id: w.properties.id}
      };
    }
    return {type: 'FeatureCollection', features: features};
  }

  // The number in white bold figures with a dark outline, readable on the red dot and around it.
  function numberImage(text, ratio) {
    var canvas = document.createElement('canvas');
    var g = canvas.getContext('2d');
    var font = 'bold ' + FONT_PX * ratio + 'px "Segoe UI", "DejaVu Sans", Arial, sans-serif';
    g.font = font;
    var pad = 3 * ratio;
    canvas.width = Math.ceil(g.measureText(text).width + 2 * pad);
    canvas.height = Math.ceil(FONT_PX * ratio + 2 * pad);
    g.font = font; // resizing the canvas resets its state
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.lineJoin = 'round';
    g.lineWidth = 3 * ratio;
    g.strokeStyle = 'rgba(20, 10, 10, 0.9)';
    var x = canvas.width / 2;
    var y = canvas.height / 2 + 0.5 * ratio;
    g.strokeText(text, x, y);
    g.fillStyle = '#ffffff';
    g.fillText(text, x, y);
    return g.getImageData(0, 0, canvas.width, canvas.height);
  }

  // Adds the source and the layer (on top of the track layers) and makes number images on demand.
  function add(map) {
    map.addSource(SOURCE, {type: 'geojson', data: {type: 'FeatureCollection', features: []}});
    map.addLayer({
      id: LAYER,
      type: 'symbol',
      source: SOURCE,
      layout: {
        'icon-image': ['concat', IMAGE_PREFIX, ['to-string', ['get', 'num']]],
        // Where markers crowd, the lower numbers stay and the others wait for a closer zoom.
        'icon-allow-overlap': false,
        'icon-padding': 1,
        'symbol-sort-key': ['get', 'num']
      }
    });
    map.on('styleimagemissing', function (e) {
      var id = String(e.id || '');
      if (id.indexOf(IMAGE_PREFIX) !== 0 || map.hasImage(id)) return;
      var ratio = Math.max(1, Math.round(root.devicePixelRatio || 1));
      map.addImage(id, numberImage(id.slice(IMAGE_PREFIX.length), ratio), {pixelRatio: ratio});
    });
  }

  // Shows the numbers of `track`'s waypoints.
  function update(map, track) {
    var source = map.getSource(SOURCE);
    if (source) source.setData(numberFeatures(track));
  }

  root.MarvaneLabels = {add: add, update: update, numberFeatures: numberFeatures, layer: LAYER, source: SOURCE};
})(typeof window !== 'undefined' ? window : globalThis);
