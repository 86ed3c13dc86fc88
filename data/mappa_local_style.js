// How the page draws vector map files: a plain style for the layers of the OpenMapTiles schema (water,
// landcover, landuse, park, waterway, transportation, building, boundary, place) and of the Protomaps
// basemap (earth, water, landuse, roads, buildings, boundaries, places), in the tones of the built-in
// world map so the file's area joins the world around it. Place names are drawn as images
// (mappa_world.js): a symbol layer with text would need font files from a server. Road names are
// left out for the same reason. Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var COLOURS = {
    earth: '#56664f',
    water: '#2a5f8a',
    wood: '#3f5a3a',
    grass: '#64794f',
    sand: '#9a8c64',
    ice: '#c9d6dc',
    wetland: '#4d6a5c',
    residential: '#66665f',
    industrial: '#6c6260',
    park: '#4f7a48',
    building: '#7b7a73',
    boundary: '#d8cfa8',
    motorway: '#f0a23a',
    trunk: '#f2bf5e',
    primary: '#f4d77c',
    secondary: '#f2efd0',
    minor: '#dcdad0',
    track: '#cdb78a',
    rail: '#9c9c9c'
  };
  var NAME_PREFIX = 'world-name-'; // the world map makes these images (mappa_world.js)

  function zoomRamp(stops) {
    return ['interpolate', ['exponential', 1.4], ['zoom']].concat(stops);
  }

  function fill(id, sourceLayer, colour, filter, minzoom) {
    var layer = {id: id, type: 'fill', 'source-layer': sourceLayer, paint: {'fill-color': colour}};
    if (filter) layer.filter = filter;
    if (minzoom) layer.minzoom = minzoom;
    return layer;
  }

  function line(id, sourceLayer, colour, widths, filter, extra) {
    var layer = {
      id: id,
      type: 'line',
      'source-layer': sourceLayer,
      layout: {'line-join': 'round', 'line-cap': 'round'},
      paint: {'line-color': colour, 'line-width': zoomRamp(widths)}
    };
    if (filter) layer.filter = filter;
    Object.keys(extra || {}).forEach(function (key) {
      layer.paint[key] = extra[key];
    });
    return layer;
  }

  function classIn(property, values) {
    return ['match', ['get', property], values, true, false];
  }

  // Roads by class, minor ones first so the major ones lie on top.
  function roads(prefix, sourceLayer, property, classes) {
    return classes.map(function (c) {
      var extra = c.dashed ? {'line-dasharray': [2, 1.5]} : null;
      return line(prefix + c.name, sourceLayer, c.colour, c.widths, classIn(property, c.values), extra);
    });
  }

  function names(id, sourceLayer, filter) {
    return {
      id: id,
      type: 'symbol',
      'source-layer': sourceLayer,
      filter: ['all', ['has', 'name'], filter],
      layout: {
        'icon-image': ['concat', NAME_PREFIX, ['coalesce', ['get', 'name:latin'], ['get', 'name']]],
        'icon-allow-overlap': false,
        'icon-padding': 4
      }
    };
  }

  var OPENMAPTILES_ROADS = [
    {name: 'path', values: ['path'], colour: COLOURS.track, widths: [12, 0.5, 18, 2], dashed: true},
    {name: 'track', values: ['track'], colour: COLOURS.track, widths: [11, 0.6, 18, 3], dashed: true},
    {name: 'rail', values: ['rail', 'transit'], colour: COLOURS.rail, widths: [10, 0.6, 18, 2.5]},
    {name: 'minor', values: ['minor', 'service'], colour: COLOURS.minor, widths: [11, 0.5, 18, 8]},
    {name: 'secondary', values: ['secondary', 'tertiary'], colour: COLOURS.secondary, widths: [8, 0.6, 18, 12]},
    {name: 'primary', values: ['primary'], colour: COLOURS.primary, widths: [6, 0.6, 18, 14]},
    {name: 'trunk', values: ['trunk'], colour: COLOURS.trunk, widths: [5, 0.7, 18, 16]},
    {name: 'motorway', values: ['motorway'], colour: COLOURS.motorway, widths: [4, 0.8, 18, 18]}
  ];
  var PROTOMAPS_ROADS = [
    {name: 'path', values: ['path'], colour: COLOURS.track, widths: [12, 0.5, 18, 2], dashed: true},
    {name: 'minor', values: ['minor_road', 'other'], colour: COLOURS.minor, widths: [11, 0.5, 18, 8]},
    {name: 'major', values: ['major_road', 'medium_road'], colour: COLOURS.primary, widths: [6, 0.6, 18, 14]},
    {name: 'highway', values: ['highway'], colour: COLOURS.motorway, widths: [4, 0.8, 18, 18]}
  ];

  function openMapTiles() {
    return [
      fill('omt-landcover-wood', 'landcover', COLOURS.wood, classIn('class', ['wood', 'forest'])),
      fill('omt-landcover-grass', 'landcover', COLOURS.grass, classIn('class', ['grass', 'farmland', 'scrub'])),
      fill('omt-landcover-sand', 'landcover', COLOURS.sand, classIn('class', ['sand', 'rock'])),
      fill('omt-landcover-ice', 'landcover', COLOURS.ice, classIn('class', ['ice', 'glacier'])),
      fill('omt-landcover-wetland', 'landcover', COLOURS.wetland, classIn('class', ['wetland'])),
      fill('omt-landuse-residential', 'landuse', COLOURS.residential,
        classIn('class', ['residential', 'suburb', 'neighbourhood', 'commercial', 'retail'])),
      fill('omt-landuse-industrial', 'landuse', COLOURS.industrial, classIn('class', ['industrial', 'railway', 'military'])),
      fill('omt-park', 'park', COLOURS.park),
      fill('omt-water', 'water', COLOURS.water),
      line('omt-waterway', 'waterway', COLOURS.water, [8, 0.5, 18, 6]),
      fill('omt-building', 'building', COLOURS.building, null, 13),
      line('omt-boundary', 'boundary', COLOURS.boundary, [3, 0.6, 12, 1.8],
        ['<=', ['to-number', ['get', 'admin_level'], 99], 4], {'line-dasharray': [3, 2]})
    ]
      .concat(roads('omt-road-', 'transportation', 'class', OPENMAPTILES_ROADS))
      .concat([names('omt-place', 'place', classIn('class', ['city', 'town', 'village']))]);
  }

  function protomaps() {
    return [
      fill('pm-earth', 'earth', COLOURS.earth),
      fill('pm-landuse-park', 'landuse', COLOURS.park, classIn('kind', ['park', 'nature_reserve', 'grass', 'meadow'])),
      fill('pm-landuse-wood', 'landuse', COLOURS.wood, classIn('kind', ['wood', 'forest'])),
      fill('pm-landuse-sand', 'landuse', COLOURS.sand, classIn('kind', ['sand', 'beach', 'bare_rock'])),
      fill('pm-water', 'water', COLOURS.water, ['==', ['geometry-type'], 'Polygon']),
      line('pm-waterway', 'water', COLOURS.water, [8, 0.5, 18, 6], ['==', ['geometry-type'], 'LineString']),
      fill('pm-building', 'buildings', COLOURS.building, null, 13),
      line('pm-boundary', 'boundaries', COLOURS.boundary, [3, 0.6, 12, 1.8],
        ['<=', ['to-number', ['get', 'kind_detail'], 99], 4], {'line-dasharray': [3, 2]})
    ]
      .concat(roads('pm-road-', 'roads', 'kind', PROTOMAPS_ROADS))
      .concat([names('pm-place', 'places', classIn('kind', ['locality']))]);
  }

  // The layers of a vector map file in source: the ids all start with "local-".
  function layers(source) {
    return openMapTiles()
      .concat(protomaps())
      .map(function (layer) {
        layer.id = 'local-' + layer.id;
        layer.source = source;
        return layer;
      });
  }

  root.MarvaneLocalStyle = {layers: layers, colours: COLOURS};
})(typeof window !== 'undefined' ? window : globalThis);
