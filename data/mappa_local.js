// A map file of the user's (MBTiles or PMTiles) as the page's base map. The program serves the file at
// "<scheme>://local/<serial>": the tiles of an MBTiles file at .../{z}/{x}/{y}, byte ranges of a PMTiles
// archive at .../bytes/<offset>/<length>, which the pmtiles library (lib/pmtiles.js) reads through
// MapLibre's protocol hook. Image tiles are drawn as they are, vector tiles with mappa_local_style.js.
// Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var SOURCE = 'local-map';
  var protocol = null;
  var shown = null; // the description of the map file on the map, or null
  var layerIds = [];
  var loadedSerial = 0;

  // length bytes from offset, asked of the program.
  function range(url, offset, length, signal) {
    return new Promise(function (resolve, reject) {
      var request = root.MarvaneTransport.readBytes(url + '/bytes/' + offset + '/' + length, function (data) {
        if (data) resolve({data: data});
        else reject(new Error('no bytes at ' + offset));
      });
      if (signal) {
        signal.addEventListener('abort', function () {
          request.abort();
          reject(new DOMException('aborted', 'AbortError'));
        });
      }
    });
  }

  // The archive's bytes come from the program, never from a file address.
  function archiveSource(d) {
    var key = 'marvane-local-' + d.serial;
    return {
      getKey: function () {
        return key;
      },
      getBytes: function (offset, length, signal) {
        return range(d.url, offset, length, signal);
      }
    };
  }

  // The address template of the tiles; a PMTiles archive is added to the protocol first.
  function tileAddress(d) {
    if (d.kind !== 'pmtiles') return d.url + '/{z}/{x}/{y}';
    if (!root.pmtiles || !root.maplibregl) return null;
    if (!protocol) {
      protocol = new root.pmtiles.Protocol();
      root.maplibregl.addProtocol('pmtiles', protocol.tilev4);
    }
    var archive = new root.pmtiles.PMTiles(archiveSource(d));
    protocol.add(archive);
    return 'pmtiles://' + archive.source.getKey() + '/{z}/{x}/{y}';
  }

  function mapSource(d, address) {
    var vector = d.format === 'pbf';
    var source = {type: vector ? 'vector' : 'raster', tiles: [address], minzoom: d.minzoom, maxzoom: d.maxzoom};
    if (Array.isArray(d.bounds) && d.bounds.length === 4) source.bounds = d.bounds;
    if (!vector) source.tileSize = 256;
    return source;
  }

  function layersOf(d) {
    if (d.format === 'pbf') return root.MarvaneLocalStyle.layers(SOURCE);
    return [{id: 'local-raster', type: 'raster', source: SOURCE, paint: {'raster-fade-duration': 0}}];
  }

  function remove(map) {
    layerIds.forEach(function (id) {
      if (map.getLayer(id)) map.removeLayer(id);
    });
    layerIds = [];
    if (map.getSource(SOURCE)) map.removeSource(SOURCE);
    shown = null;
    loadedSerial = 0;
  }

  // Moves the view to the file: its bounds, else its center, never wider than its lowest zoom.
  function frame(map, d) {
    if (Array.isArray(d.bounds) && d.bounds.length === 4) {
      map.fitBounds([[d.bounds[0], d.bounds[1]], [d.bounds[2], d.bounds[3]]], {padding: 16, duration: 0, maxZoom: d.maxzoom});
      if (map.getZoom() < d.minzoom) map.jumpTo({zoom: d.minzoom});
    } else if (Array.isArray(d.center) && d.center.length >= 2) {
      var zoom = Math.min(Math.max(d.center[2] || d.minzoom, d.minzoom), d.maxzoom);
      map.jumpTo({center: [d.center[0], d.center[1]], zoom: zoom});
    }
  }

  // Puts the file's source and layers on the map right under layer beforeId (the track's first);
  // false when the page cannot read it.
  function show(map, d, beforeId) {
    remove(map);
    var address = tileAddress(d);
    if (!address) return false;
    map.addSource(SOURCE, mapSource(d, address));
    layersOf(d).forEach(function (layer) {
      map.addLayer(layer, map.getLayer(beforeId) ? beforeId : undefined);
      layerIds.push(layer.id);
    });
    shown = d;
    return true;
  }

  function setVisible(map, visible) {
    layerIds.forEach(function (id) {
      if (map.getLayer(id)) map.setLayoutProperty(id, 'visibility', visible ? 'visible' : 'none');
    });
  }

  // Notes when the tiles of the view have come, for the program and its tests.
  function watch(map) {
    map.on('sourcedata', function (e) {
      if (e.sourceId !== SOURCE || !e.tile || !shown || loadedSerial === shown.serial) return;
      if (map.isSourceLoaded(SOURCE)) loadedSerial = shown.serial;
    });
  }

  root.MarvaneLocal = {
    SOURCE: SOURCE,
    show: show,
    remove: remove,
    frame: frame,
    setVisible: setVisible,
    watch: watch,
    shown: function () {
      return shown;
    },
    // The serial of the map file whose tiles of the view have all come once; 0 before.
    loaded: function () {
      return loadedSerial;
    }
  };
})(window);
