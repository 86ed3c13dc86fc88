// The offline notice: when the tile servers cannot be reached the map says so in its corner (the
// built-in world map shows meanwhile); it goes away once tiles load. Also the page's texts
// in the program's language (setLanguage). Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var texts = {
    offlineNotice: 'Mappa non disponibile offline: si vede la mappa del mondo integrata',
    startHint: 'Carica un GPX (Ctrl+X) o apri un roadbook (Ctrl+O)'
  };
  var element = null;
  var trackShown = false;
  var baseFromFile = false; // a map file is the base map: the servers do not matter meanwhile

  // The first steps, in the middle of an empty map; gone once a track is shown.
  function showHint() {
    var e = document.getElementById('start-hint');
    if (!e) return;
    e.textContent = texts.startHint;
    e.hidden = trackShown || !texts.startHint;
  }

  function notice() {
    if (!element) element = document.getElementById('offline-notice');
    return element;
  }

  function show(visible) {
    var e = notice();
    if (!e) return;
    e.textContent = texts.offlineNotice;
    e.hidden = !visible;
  }

  // The raster sources of the base maps: the ones whose tiles come from the servers (a map file's
  // tiles, mappa_local.js, are on the disk: one it lacks is no sign of being offline).
  function isTileSource(map, id) {
    var source = id && map.getSource(id);
    return !!source && source.type === 'raster' && id !== 'local-map';
  }

  // Follows the tiles of `map`: a tile that fails to come shows the notice, one that arrives hides it.
  function watch(map) {
    map.on('error', function (e) {
      if (e && e.tile && !baseFromFile && isTileSource(map, e.sourceId)) show(true);
    });
    map.on('sourcedata', function (e) {
      if (e && e.tile && e.tile.state === 'loaded' && isTileSource(map, e.sourceId)) show(false);
    });
  }

  // lang: the program's language code; pageTexts: the page's texts in it ({offlineNotice}).
  root.setLanguage = function (lang, pageTexts) {
    if (typeof lang === 'string' && lang) document.documentElement.lang = lang;
    if (pageTexts && typeof pageTexts.offlineNotice === 'string' && pageTexts.offlineNotice) {
      texts.offlineNotice = pageTexts.offlineNotice;
    }
    if (pageTexts && typeof pageTexts.startHint === 'string' && pageTexts.startHint) {
      texts.startHint = pageTexts.startHint;
    }
    var e = notice();
    if (e) e.textContent = texts.offlineNotice;
    showHint();
  };

  root.MarvaneNotice = {
    watch: watch,
    // on: whether a map file (mappa_local.js) is the base map now; the notice goes while it is.
    baseFromFile: function (on) {
      baseFromFile = !!on;
      if (baseFromFile) show(false);
    },
    // shown: whether the page now shows a track with points.
    trackShown: function (shown) {
      trackShown = !!shown;
      showHint();
    }
  };
  document.addEventListener('DOMContentLoaded', showHint);
})(window);
