// First map page: a plain background map with the track sources; the full page replaces it.
(function () {
  'use strict';
  var map = new maplibregl.Map({container: 'map', style: {version: 8, sources: {}, layers: [
    {id: 'bg', type: 'background', paint: {'background-color': '#dde3e8'}}]}, center: [9, 45], zoom: 4});
  window.map = map;
  var empty = {type: 'FeatureCollection', features: []};
  map.on('load', function () {
    map.addSource('track-line', {type: 'geojson', data: {type: 'Feature', properties: {}, geometry: {type: 'LineString', coordinates: []}}});
    map.addSource('track-points', {type: 'geojson', data: empty});
    map.addSource('selected-point', {type: 'geojson', data: empty});
  });
  window.loadTrack = function () {};
  window.toggleLabels = function () {};
  window.moveModeStart = function () {};
  window.readMoveTarget = function () { return null; };
}());
