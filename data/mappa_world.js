// The built-in world map: land, coastlines, country borders and names from Natural Earth (world_atlas.js,
// made by the build from the npm package world-atlas), drawn under the tile layers. Wherever a tile is
// missing (offline, a server down, an area never seen) the world shows instead of an empty background.
// Names are drawn as images made here: a symbol layer with text would need font files from a server.
// Needs topojson-client (lib/topojson-client.min.js). Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var COLOURS = {
    sea: '#16344d',
    land: '#4a5a45',
    coast: '#7d8f74',
    border: '#b7ad8a',
    name: '#efe9d2',
    nameHalo: 'rgba(18, 24, 20, 0.85)'
  };
  var SOURCES = {land: 'world-land', borders: 'world-borders', names: 'world-names'};
  var IMAGE_PREFIX = 'world-name-';
  var FONT_PX = 12;

  // Signed area (degrees squared) and centroid of a ring of [lng, lat].
  function ringCentroid(ring) {
    var a = 0;
    var cx = 0;
    var cy = 0;
    for (var i = 0, j = ring.length - 1; i < ring.length; j = i++) {
      var f = ring[j][0] * ring[i][1] - ring[i][0] * ring[j][1];
      a += f;
      cx += (ring[j][0] + ring[i][0]) * f;
      cy += (ring[j][1] + ring[i][1]) * f;
    }
    if (a === 0) return {area: 0, at: ring[0]};
    return {area: Math.abs(a / 2), at: [cx / (3 * a), cy / (3 * a)]};
  }

  // Where a country's name goes: the centroid of its largest part, with the land area of all parts.
  function namePoint(geometry) {
    var polygons = geometry.type === 'Polygon' ? [geometry.coordinates] : geometry.coordinates;
    var best = null;
    var total = 0;
    polygons.forEach(function (polygon) {
      if (!polygon.length || polygon[0].length < 3) return;
      var c = ringCentroid(polygon[0]);
      total += c.area;
      if (!best || c.area > best.area) best = c;
    });
    return best ? {at: best.at, area: total} : null;
  }

  // Natural Earth rings that cross the antimeridian jump from 180 to -180 (a sphere joins them; a flat
  // map would draw a band across the world). Longitudes are made continuous instead, running past 180,
  // which the map repeats on the other side.
  function unwrapRing(ring) {
    var shift = 0;
    for (var i = 1; i < ring.length; i++) {
      var step = ring[i][0] + shift - ring[i - 1][0];
      if (step > 180) shift -= 360;
      else if (step < -180) shift += 360;
      if (shift) ring[i] = [ring[i][0] + shift, ring[i][1]];
    }
    return ring;
  }

  function unwrapGeometry(geometry) {
    if (!geometry) return geometry;
    if (geometry.type === 'Polygon' || geometry.type === 'MultiLineString') geometry.coordinates.forEach(unwrapRing);
    if (geometry.type === 'MultiPolygon')
      geometry.coordinates.forEach(function (polygon) {
        polygon.forEach(unwrapRing);
      });
    if (geometry.type === 'LineString') unwrapRing(geometry.coordinates);
    return geometry;
  }

  function unwrapped(geojson) {
    (geojson.features || [geojson]).forEach(function (f) {
      unwrapGeometry(f.geometry || f);
    });
    return geojson;
  }

  // Large countries are named from the widest view, small ones once the map is closer.
  function nameMinZoom(area) {
    return Math.max(1, Math.min(7, 5 - 1.2 * Math.log10(Math.max(area, 1e-3))));
  }

  // The three GeoJSON layers of a world-atlas topology: {land, borders, names}; null when it is not one.
  function features(topology, topojson) {
    if (!topology || !topology.objects || !topology.objects.countries || !topology.objects.land || !topojson) return null;
    var countries = topology.objects.countries;
    var names = [];
    topojson.feature(topology, countries).features.forEach(function (country) {
      var name = country.properties && country.properties.name;
      var place = name && country.geometry && namePoint(country.geometry);
      if (!place) return;
      names.push({
        type: 'Feature',
        geometry: {type: 'Point', coordinates: place.at},
        properties: {name: String(name), minzoom: nameMinZoom(place.area), rank: -place.area}
      });
    });
    return {
      land: unwrapped(topojson.feature(topology, topology.objects.land)),
      // Borders between two countries only: the coastline is drawn with the land.
      borders: unwrapped(
        topojson.mesh(topology, countries, function (a, b) {
          return a !== b;
        })
      ),
      names: {type: 'FeatureCollection', features: names}
    };
  }

  var cached;
  // The world of this page (world_atlas.js and topojson-client loaded), made once; null without them.
  function world() {
    if (cached === undefined) {
      try {
        cached = features(root.MARVANE_WORLD_ATLAS, root.topojson);
      } catch (e) {
        cached = null;
      }
    }
    return cached;
  }

  // The world's data (world_atlas.js, 750 KB) is loaded once the map runs, so the page starts and
  // answers the program first.
  var DATA_SCRIPT = 'world_atlas.js';

  function available() {
    return !!root.topojson;
  }

  function empty() {
    return {type: 'FeatureCollection', features: []};
  }

  // Sources and layers to put into the style right above the background, or none without the TopoJSON
  // reader. The sources start empty: watch() fills them once the map runs.
  function style() {
    if (!available()) return {sources: {}, layers: []};
    var sources = {};
    sources[SOURCES.land] = {type: 'geojson', data: empty(), tolerance: 0.5};
    sources[SOURCES.borders] = {type: 'geojson', data: empty(), tolerance: 0.5};
    sources[SOURCES.names] = {type: 'geojson', data: empty()};
    var layers = [
      {id: 'world-land', type: 'fill', source: SOURCES.land, paint: {'fill-color': COLOURS.land, 'fill-antialias': false}},
      {id: 'world-coast', type: 'line', source: SOURCES.land, paint: {'line-color': COLOURS.coast, 'line-width': 1}},
      {
        id: 'world-borders',
        type: 'line',
        source: SOURCES.borders,
        layout: {'line-join': 'round'},
        paint: {'line-color': COLOURS.border, 'line-width': 1, 'line-dasharray': [3, 2]}
      },
      {
        id: 'world-names',
        type: 'symbol',
        source: SOURCES.names,
        filter: ['>=', ['zoom'], ['get', 'minzoom']],
        layout: {
          'icon-image': ['concat', IMAGE_PREFIX, ['get', 'name']],
          'icon-allow-overlap': false,
          'icon-padding': 4,
          'symbol-sort-key': ['get', 'rank']
        }
      }
    ];
    return {sources: sources, layers: layers};
  }

  function nameImage(text, ratio) {
    var canvas = document.createElement('canvas');
    var g = canvas.getContext('2d');
    var font = '600 ' + FONT_PX * ratio + 'px "Segoe UI", "DejaVu Sans", Arial, sans-serif';
    g.font = font;
    var pad = 3 * ratio;
    canvas.width = Math.max(1, Math.ceil(g.measureText(text).width + 2 * pad));
    canvas.height = Math.ceil(FONT_PX * ratio + 2 * pad);
    g.font = font; // resizing the canvas resets its state
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.lineJoin = 'round';
    g.lineWidth = 3 * ratio;
    g.strokeStyle = COLOURS.nameHalo;
    var x = canvas.width / 2;
    var y = canvas.height / 2;
    g.strokeText(text, x, y);
    g.fillStyle = COLOURS.name;
    g.fillText(text, x, y);
    return g.getImageData(0, 0, canvas.width, canvas.height);
  }

  var filled = false;

  // With the world drawn, the background is its sea.
  function fill(map) {
    var w = world();
    if (!w) return;
    filled = true;
    Object.keys(SOURCES).forEach(function (key) {
      var source = map.getSource(SOURCES[key]);
      if (source) source.setData(w[key]);
    });
    if (map.getLayer('background')) map.setPaintProperty('background', 'background-color', COLOURS.sea);
  }

  function load(map) {
    if (root.MARVANE_WORLD_ATLAS) {
      fill(map);
      return;
    }
    var script = document.createElement('script');
    script.src = DATA_SCRIPT;
    script.onload = function () {
      fill(map);
    };
    document.head.appendChild(script);
  }

  // Fills the world's sources soon after the style is ready and makes the name images as the map
  // asks for them.
  function watch(map) {
    if (available()) {
      var later = function () {
        setTimeout(function () {
          load(map);
        }, 0);
      };
      if (map.isStyleLoaded()) later();
      else map.once('style.load', later);
    }
    map.on('styleimagemissing', function (e) {
      var id = String(e.id || '');
      if (id.indexOf(IMAGE_PREFIX) !== 0 || map.hasImage(id)) return;
      var ratio = Math.max(1, Math.round(root.devicePixelRatio || 1));
      map.addImage(id, nameImage(id.slice(IMAGE_PREFIX.length), ratio), {pixelRatio: ratio});
    });
  }

  root.MarvaneWorld = {
    features: features,
    style: style,
    watch: watch,
    colours: COLOURS,
    // Whether the world's data has reached the map.
    ready: function () {
      return filled;
    }
  };
})(typeof window !== 'undefined' ? window : globalThis);
