// The GeoJSON sources as the program reads them: `map.getSource(name)._data` is the GeoJSON object of the
// source. Also a stand-in map for when MapLibre cannot start, so the program's scripts keep working.
// Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  // MapLibre 5 keeps a wrapper ({geojson: data}) in `_data`. The accessor installed here hands out the
  // GeoJSON object instead and gives it a hidden (non-enumerable) link to itself under `geojson`, so the
  // library's own reads of the wrapper keep working and the object itself looks unchanged.
  function withSelfLink(g) {
    if (g.geojson === g) return g;
    try {
      Object.defineProperty(g, 'geojson', {value: g, configurable: true, enumerable: false});
      return g;
    } catch (e) {
      // A frozen object: hand out a view of it.
      var view = Object.create(g);
      Object.defineProperty(view, 'geojson', {value: g});
      return view;
    }
  }

  function readable(inner) {
    if (!inner || typeof inner !== 'object') return inner;
    var g = inner.geojson;
    if (g && typeof g === 'object') return withSelfLink(g);
    if (inner.updateable) {
      var fc = {type: 'FeatureCollection', features: Array.from(inner.updateable.values())};
      Object.defineProperty(fc, 'updateable', {value: inner.updateable});
      return fc;
    }
    return inner;
  }

  // Makes `_data` of a MapLibre GeoJSON source read as its GeoJSON. `onChange` runs after every setData.
  // The returned function sets what `_data` reads until the next setData, the GeoJSON or a function
  // that gives it at each read: the page draws only part of the track points but the program reads
  // all of them.
  function expose(source, onChange) {
    var inner = source._data;
    var asRead = null;
    Object.defineProperty(source, '_data', {
      configurable: true,
      enumerable: true,
      get: function () {
        if (!asRead) return readable(inner);
        return withSelfLink(typeof asRead === 'function' ? asRead() : asRead);
      },
      set: function (value) {
        inner = value;
        asRead = null;
        if (onChange) onChange();
      }
    });
    return function readAs(data) {
      asRead = data;
    };
  }

  // A source without a map: it only keeps its data.
  function storeSource(id, data, onChange) {
    return {
      id: id,
      type: 'geojson',
      _data: data,
      setData: function (value) {
        this._data = value;
        if (onChange) onChange();
        return this;
      },
      getData: function () {
        return Promise.resolve(this._data);
      }
    };
  }

  // Stands in for the MapLibre map: the sources answer, the camera calls do nothing, and 'idle' and
  // 'load' come at once (the program waits for 'idle' to frame a new track).
  function storeMap(sources) {
    var self = {unavailable: true};
    var chain = function () {
      return self;
    };
    self.getSource = function (id) {
      return sources[id];
    };
    self.once = function (type, listener) {
      var fires = type === 'idle' || type === 'load';
      var promise = new Promise(function (resolve) {
        if (!fires) return;
        setTimeout(function () {
          var event = {type: type, target: self};
          if (listener) listener(event);
          resolve(event);
        }, 0);
      });
      return listener ? self : promise;
    };
    ['on', 'off', 'easeTo', 'jumpTo', 'flyTo', 'fitBounds', 'resize', 'triggerRepaint'].forEach(function (name) {
      self[name] = chain;
    });
    self.loaded = function () {
      return true;
    };
    self.isStyleLoaded = self.loaded;
    return self;
  }

  root.MarvaneSources = {expose: expose, storeSource: storeSource, storeMap: storeMap};
})(typeof window !== 'undefined' ? window : globalThis);
