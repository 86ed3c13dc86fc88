// How the map page looks: the base maps (satellite with a labels overlay, topographic) and the track
// layers. The track must stand out on imagery, on the topographic map and on the plain background that
// remains when no tiles can be fetched. Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var BACKGROUND = '#1f262d';
  var ARROW_IMAGE = 'track-arrow';

  function zoomRamp(stops) {
    return ['interpolate', ['linear'], ['zoom']].concat(stops);
  }

  function rasterSource(url, attribution, maxzoom) {
    return {type: 'raster', tiles: [url], tileSize: 256, attribution: attribution || '', maxzoom: maxzoom || 19};
  }

  // Inside the program the tiles come through it, which keeps them on disk for use offline
  // (window.MARVANE_TILE_SCHEME, set by the program); the page alone asks the servers.
  function tileAddress(id, url) {
    var scheme = root.MARVANE_TILE_SCHEME;
    return scheme ? scheme + '://' + id + '/{z}/{x}/{y}' : url;
  }

  // config: the tile settings written by the build (map_config.js). A base map without an address is
  // left out; the built-in world map (mappa_world.js), when there, lies under them all.
  function baseStyle(config) {
    var world = root.MarvaneWorld ? root.MarvaneWorld.style() : {sources: {}, layers: []};
    var sources = Object.assign({}, world.sources);
    var layers = [{id: 'background', type: 'background', paint: {'background-color': BACKGROUND}}];
    layers = layers.concat(world.layers);
    function addRaster(id, url, attribution, maxzoom, visible) {
      if (!url) return;
      sources[id] = rasterSource(tileAddress(id, url), attribution, maxzoom);
      layers.push({
        id: id,
        type: 'raster',
        source: id,
        layout: {visibility: visible ? 'visible' : 'none'},
        paint: {'raster-fade-duration': 150}
      });
    }
    addRaster('satellite', config.satellite, config.satelliteAttribution, config.satelliteMaxZoom, true);
    addRaster('outdoor', config.outdoor, config.outdoorAttribution, config.outdoorMaxZoom, false);
    addRaster('labels', config.labels, config.labelsAttribution, config.labelsMaxZoom, true);
    return {version: 8, sources: sources, layers: layers};
  }

  // sources: the ids of the track sources {line, points, waypoints, ends, moveGuide, selected}.
  function trackLayers(sources) {
    return [
      {
        id: 'track-casing',
        type: 'line',
        source: sources.line,
        layout: {'line-join': 'round', 'line-cap': 'round'},
        paint: {'line-color': '#0b1f2a', 'line-opacity': 0.85, 'line-width': zoomRamp([5, 4, 12, 6.5, 17, 10])}
      },
      {
        id: 'track-line',
        type: 'line',
        source: sources.line,
        layout: {'line-join': 'round', 'line-cap': 'round'},
        paint: {'line-color': '#1ee3ff', 'line-width': zoomRamp([5, 2, 12, 3.5, 17, 5.5])}
      },
      {
        id: 'track-arrows',
        type: 'symbol',
        source: sources.line,
        layout: {
          'symbol-placement': 'line',
          'symbol-spacing': 160,
          'icon-image': ARROW_IMAGE,
          'icon-size': zoomRamp([5, 0.6, 12, 0.8, 16, 1]),
          'icon-allow-overlap': true,
          'icon-ignore-placement': true,
          'icon-rotation-alignment': 'map'
        }
      },
      {
        id: 'track-points',
        type: 'circle',
        source: sources.points,
        paint: {
          'circle-radius': zoomRamp([13, 1.6, 16, 2.6, 19, 4.5]),
          'circle-color': '#ffffff',
          'circle-stroke-color': '#0b1f2a',
          'circle-stroke-width': 0.8
        }
      },
      // Start and finish: a green and a black ring, each on a white halo, so they show on any base map.
      {
        id: 'track-ends-halo',
        type: 'circle',
        source: sources.ends,
        paint: {
          'circle-radius': zoomRamp([5, 6, 14, 9]),
          'circle-opacity': 0,
          'circle-stroke-width': 6,
          'circle-stroke-color': '#ffffff'
        }
      },
      {
        id: 'track-ends',
        type: 'circle',
        source: sources.ends,
        paint: {
          'circle-radius': zoomRamp([5, 6.5, 14, 9.5]),
          'circle-opacity': 0,
          'circle-stroke-width': 3,
          'circle-stroke-color': ['match', ['get', 'end'], 'start', '#18b84f', '#111111']
        }
      },
      {
        id: 'waypoints',
        type: 'circle',
        source: sources.waypoints,
        paint: {
          'circle-radius': zoomRamp([5, 4, 12, 6, 17, 8]),
          'circle-color': '#e8202a',
          'circle-stroke-color': '#ffffff',
          'circle-stroke-width': 1.5
        }
      },
      {
        id: 'move-guide',
        type: 'line',
        source: sources.moveGuide,
        filter: ['==', ['geometry-type'], 'LineString'],
        paint: {'line-color': '#ffd400', 'line-width': 2, 'line-dasharray': [2, 2]}
      },
      {
        id: 'move-target',
        type: 'circle',
        source: sources.moveGuide,
        filter: ['==', ['geometry-type'], 'Point'],
        paint: {'circle-radius': 7, 'circle-opacity': 0, 'circle-stroke-width': 3, 'circle-stroke-color': '#ffd400'}
      },
      {
        id: 'selected-point',
        type: 'circle',
        source: sources.selected,
        paint: {
          'circle-radius': zoomRamp([5, 6.5, 12, 8, 17, 10]),
          'circle-color': '#ffd400',
          'circle-stroke-color': '#1b1b1b',
          'circle-stroke-width': 2
        }
      }
    ];
  }

  // The direction of travel along the line: an arrowhead pointing east, which MapLibre turns along the line.
  function arrowImage() {
    var size = 18;
    var canvas = document.createElement('canvas');
    canvas.width = size;
    canvas.height = size;
    var g = canvas.getContext('2d');
    g.lineJoin = 'round';
    g.beginPath();
    g.moveTo(4, 3.5);
    g.lineTo(15, 9);
    g.lineTo(4, 14.5);
    g.lineTo(7.5, 9);
    g.closePath();
    g.lineWidth = 2;
    g.strokeStyle = '#ffffff';
    g.stroke();
    g.fillStyle = '#0b1f2a';
    g.fill();
    return g.getImageData(0, 0, size, size);
  }

  function addTrackImages(map) {
    if (!map.hasImage(ARROW_IMAGE)) map.addImage(ARROW_IMAGE, arrowImage());
  }

  root.MarvaneStyle = {baseStyle: baseStyle, trackLayers: trackLayers, addTrackImages: addTrackImages};
})(window);
