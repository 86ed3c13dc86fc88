// Map page of Marvane: the track on a satellite or topographic map, its waypoints and the selected point.
// The program drives the page only through the global functions at the end of this file and reads back
// the GeoJSON sources "track-line", "track-points" and "selected-point" (their `_data`).
// Needs mappa_track.js, mappa_sources.js, mappa_style.js, mappa_labels.js, mappa_markers.js and
// mappa_notice.js. Written for Chromium 102 (Qt 6.4 WebEngine).
(function () {
  'use strict';

  var Track = window.MarvaneTrack;
  var Sources = window.MarvaneSources;
  var Style = window.MarvaneStyle;
  var Labels = window.MarvaneLabels;
  var Markers = window.MarvaneMarkers;
  var Transport = window.MarvaneTransport;
  var Display = window.MarvaneDisplay;
  var Local = window.MarvaneLocal;

  var TRACK_LINE = 'track-line';
  var TRACK_POINTS = 'track-points';
  var SELECTED = 'selected-point';
  var WAYPOINTS = 'track-waypoints';
  var TRACK_ENDS = 'track-ends';
  var MOVE_GUIDE = 'move-guide';

  // How far from a track point (in screen pixels) a click still selects it.
  var PICK_RADIUS_PX = 14;
  // Plain points drawn at most at once (those in view, when zoomed in far enough to tell them apart).
  var MAX_SHOWN_POINTS = 20000;
  // Point features and line pairs made for drawing (or for a reader) that the page may keep for the
  // next drawings; beyond that they are made again as needed.
  var MAX_KEPT_MADE = 60000;
  var START_VIEW = {center: [12.5, 42.3], zoom: 5};

  var TEXT = {
    noWebgl: 'La mappa non può essere mostrata: WebGL non è disponibile su questo computer.',
    noWebglDetail:
      'Il roadbook resta utilizzabile. Per vedere la mappa servono una scheda grafica o un driver con supporto WebGL.',
    noLibrary: 'La mappa non può essere mostrata: manca la libreria della mappa (lib/maplibre-gl.js).',
    startFailed: "La mappa non può essere mostrata: errore all'avvio della mappa.",
    contextLost: 'La mappa non può essere mostrata: la scheda grafica ha interrotto il disegno.',
    contextLostDetail: 'La mappa riprenderà appena la scheda grafica sarà di nuovo disponibile.',
    point: 'Punto ',
    waypoint: ' · waypoint',
    frameTrack: 'Mostra tutta la traccia',
    pageTitle: 'Mappa',
    mapLabel: 'Mappa della traccia',
    moveBanner: 'Muovi punto: clicca la nuova posizione',
    moveHint: '· Invio per annullare',
    bases: [
      ['satellite', 'Satellite', 'Immagini satellitari'],
      ['outdoor', 'Topografica', 'Mappa topografica (OpenTopoMap)'],
      ['local', 'Locale', 'La mappa locale aperta dal menu Mappa']
    ]
  };

  // The page's texts in the program's language, as the program sends them with setLanguage: every
  // member of TEXT by name, and the base maps' names and titles.
  function applyTexts(pageTexts) {
    if (!pageTexts || typeof pageTexts !== 'object') return;
    Object.keys(TEXT).forEach(function (key) {
      if (typeof TEXT[key] === 'string' && typeof pageTexts[key] === 'string' && pageTexts[key]) {
        TEXT[key] = pageTexts[key];
      }
    });
    TEXT.bases.forEach(function (entry) {
      var name = pageTexts[entry[0]];
      var title = pageTexts[entry[0] + 'Title'];
      if (typeof name === 'string' && name) entry[1] = name;
      if (typeof title === 'string' && title) entry[2] = title;
    });
  }

  // Shows the texts already on the page again, in the language just set.
  function showTexts() {
    document.title = TEXT.pageTitle;
    var mapElement = document.getElementById('map');
    if (mapElement) mapElement.setAttribute('aria-label', TEXT.mapLabel);
    TEXT.bases.forEach(function (entry) {
      var b = document.querySelector('.base-switcher button[data-base="' + entry[0] + '"]');
      if (!b) return;
      b.textContent = entry[1];
      b.title = entry[2];
    });
    var frame = document.querySelector('.frame-track');
    if (frame) {
      frame.title = TEXT.frameTrack;
      frame.setAttribute('aria-label', TEXT.frameTrack);
    }
    var moveBanner = document.getElementById('move-banner');
    if (moveBanner) {
      moveBanner.textContent = TEXT.moveBanner + ' ';
      var hint = document.createElement('span');
      hint.className = 'hint';
      hint.textContent = TEXT.moveHint;
      moveBanner.appendChild(hint);
    }
  }

  var featureCollection = Track.featureCollection;

  var state = {
    ready: false, // the track sources exist on the map
    track: Track.empty(),
    drawnLine: null, // what the map draws of the line (mappa_display.js)
    shownPoints: 0,
    moveMode: false,
    moveTarget: null, // [lng, lat]
    cursor: null, // [lng, lat]
    lastMouse: null,
    hoverQueued: false,
    base: 'satellite',
    labels: true,
    local: null, // the map file the program gave (mappa_local.js), drawn once the style is ready
    localFrame: false // whether the view still has to move to it
  };

  var container = document.getElementById('map');
  var banner = document.getElementById('move-banner');
  var selectionInfo = document.getElementById('selection-info');
  var messageBox = document.getElementById('map-message');
  var map = null;
  var pointsReadAs = function () {};
  var lineReadAs = function () {};

  // ---- Selection -----------------------------------------------------------------------------------------

  function present(v) {
    return v !== undefined && v !== null;
  }

  function selectedFeature() {
    var source = map.getSource(SELECTED);
    var data = source && source._data;
    return (data && data.features && data.features[0]) || null;
  }

  // The selected track position, read as the program reads it: property id, else idx, else i.
  function selectedIndex() {
    var f = selectedFeature();
    var p = f && f.properties;
    if (!p) return null;
    var v = present(p.id) ? p.id : present(p.idx) ? p.idx : p.i;
    if (!present(v) || v === '') return null;
    var n = Number(v);
    return isFinite(n) ? Math.trunc(n) : null;
  }

  // A copy of track point i, as the selection holds it.
  function selectionFeature(i) {
    var t = state.track;
    if (!(i >= 0 && i < t.count)) return null;
    return Track.pointFeature([t.lngLat[2 * i], t.lngLat[2 * i + 1]], {id: i, waypoint: t.flags[i] === 1});
  }

  function select(i) {
    var source = map.getSource(SELECTED);
    if (!source) return;
    var f = i === null ? null : selectionFeature(i);
    source.setData(featureCollection(f ? [f] : []));
  }

  // After a new track the selection stays on the same position (the program reads the position) with
  // that point's new data, or goes when the track became shorter.
  function refreshSelection() {
    var i = selectedIndex();
    if (i !== null) select(i);
  }

  function updateSelectionInfo() {
    var i = selectedIndex();
    selectionInfo.textContent = '';
    selectionInfo.hidden = i === null;
    if (i === null) return;
    var p = selectedFeature().properties;
    var dot = document.createElement('span');
    dot.className = 'dot';
    selectionInfo.appendChild(dot);
    selectionInfo.appendChild(document.createTextNode(TEXT.point + i + (p.waypoint ? TEXT.waypoint : '')));
  }

  // The selected position exactly as the program's selection query reads it: property id, else idx,
  // else i; a number or numeric text; null otherwise.
  function selectedValue() {
    var f = selectedFeature();
    var p = f && f.properties;
    if (!p) return null;
    var v = present(p.id) ? p.id : present(p.idx) ? p.idx : p.i;
    var n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
    return isFinite(n) ? n : null;
  }

  function onSelectionChanged() {
    updateSelectionInfo();
    updateMoveGuide();
    if (Transport) Transport.reportSelection(selectedValue());
  }

  // ---- Track display -------------------------------------------------------------------------------------

  function applyTrack() {
    var t = state.track;
    state.drawnLine = null;
    showLineInView();
    map.getSource(WAYPOINTS).setData(t.waypoints);
    map.getSource(TRACK_ENDS).setData(t.ends);
    Labels.update(map, t);
    state.shownPoints = -1;
    showPointsInView();
  }

  function viewBounds() {
    var b = map.getBounds();
    return [[b.getWest(), Math.max(-85, b.getSouth())], [b.getEast(), Math.min(85, b.getNorth())]];
  }

  // What the program reads from "track-line" and "track-points": the whole track, made as it is read.
  function readLine() {
    return state.track.line;
  }

  function readPoints() {
    return state.track.points;
  }

  // The line is drawn thinned for the zoom, and only around the view when even that is long; the
  // program still reads every point from "track-line".
  function showLineInView() {
    if (!state.ready || map.unavailable) return;
    var zoom = map.getZoom();
    var bounds = viewBounds();
    if (!Display.serves(state.drawnLine, zoom, bounds)) {
      state.drawnLine = null;
      Track.trimLine(state.track, MAX_KEPT_MADE);
      state.drawnLine = Display.line(state.track, zoom, bounds);
      map.getSource(TRACK_LINE).setData(state.drawnLine.feature);
    }
    lineReadAs(readLine);
  }

  // The plain points are drawn only around the view and only once they stand apart; the program still
  // reads every point from "track-points". Sending MapLibre all of a long track's points would keep
  // its worker busy for seconds.
  function showPointsInView() {
    if (!state.ready || map.unavailable) return;
    var t = state.track;
    var shown = [];
    Track.trimPoints(t, MAX_KEPT_MADE);
    if (t.count && map.getZoom() >= t.pointsMinZoom) {
      var b = map.getBounds();
      var w = b.getWest();
      var e = b.getEast();
      var s = b.getSouth();
      var n = b.getNorth();
      var mx = (e - w) / 4;
      var my = (n - s) / 4;
      var area = [[w - mx, Math.max(-85, s - my)], [e + mx, Math.min(85, n + my)]];
      shown = Track.plainPointsWithin(t, area, MAX_SHOWN_POINTS);
    }
    if (shown.length || state.shownPoints !== 0) {
      map.getSource(TRACK_POINTS).setData(featureCollection(shown));
      state.shownPoints = shown.length;
    }
    pointsReadAs(readPoints);
  }

  function addTrackSources() {
    var ids = {
      line: TRACK_LINE,
      points: TRACK_POINTS,
      waypoints: WAYPOINTS,
      ends: TRACK_ENDS,
      moveGuide: MOVE_GUIDE,
      selected: SELECTED
    };
    Object.keys(ids).forEach(function (key) {
      var id = ids[key];
      map.addSource(id, {type: 'geojson', data: id === TRACK_LINE ? Track.lineFeature([]) : featureCollection([])});
      var readAs = Sources.expose(map.getSource(id), id === SELECTED ? onSelectionChanged : null);
      if (id === TRACK_POINTS) pointsReadAs = readAs;
      if (id === TRACK_LINE) lineReadAs = readAs;
    });
    Style.addTrackImages(map);
    Style.trackLayers(ids).forEach(function (layer) {
      map.addLayer(layer);
    });
    Labels.add(map);
  }

  // ---- Move mode -----------------------------------------------------------------------------------------

  // A dashed line from the selected point to the mouse, then to the clicked target.
  function updateMoveGuide() {
    if (map.unavailable) return;
    var source = map.getSource(MOVE_GUIDE);
    if (!source) return;
    var features = [];
    if (state.moveMode) {
      var f = selectedFeature();
      var from = f && f.geometry && f.geometry.coordinates;
      var to = state.moveTarget || state.cursor;
      if (from && from.length >= 2 && to) features.push(Track.lineFeature([from.slice(0, 2), to.slice()]));
      if (state.moveTarget) features.push(Track.pointFeature(state.moveTarget.slice()));
    }
    source.setData(featureCollection(features));
  }

  // Entering or leaving forgets any target: a target left from an earlier time must never be applied.
  function setMoveMode(on) {
    state.moveMode = on;
    state.moveTarget = null;
    banner.hidden = !on;
    container.classList.toggle('move-mode', on);
    updateMoveGuide();
  }

  // ---- Base maps -----------------------------------------------------------------------------------------

  function setVisible(layerId, visible) {
    if (map.getLayer(layerId)) map.setLayoutProperty(layerId, 'visibility', visible ? 'visible' : 'none');
  }

  function applyBase() {
    if (map.unavailable || !state.ready) return; // applied when the style is ready
    var local = state.base === 'local' && !!state.local;
    var outdoor = !local && state.base === 'outdoor';
    setVisible('satellite', !local && !outdoor);
    setVisible('outdoor', outdoor);
    // The topographic map carries its own names, and so does a map file.
    setVisible('labels', !local && !outdoor && state.labels);
    if (Local) Local.setVisible(map, local);
    if (window.MarvaneNotice && window.MarvaneNotice.baseFromFile) window.MarvaneNotice.baseFromFile(local);
    baseSwitcher.update();
  }

  // The map file as the base map, put on the map once the style is ready; the view moves to it
  // when asked. A file the page cannot read leaves the online maps.
  function applyLocal() {
    if (map.unavailable || !state.ready || !Local) return;
    if (!state.local) {
      Local.remove(map);
    } else if (Local.shown() !== state.local) {
      if (!Local.show(map, state.local, 'track-casing')) state.local = null;
    }
    if (state.local && state.localFrame) Local.frame(map, state.local);
    state.localFrame = false;
    if (!state.local && state.base === 'local') state.base = 'satellite';
    applyBase();
  }

  function showLocal() {
    if (!state.local) return;
    state.base = 'local';
    applyBase();
  }

  function showSatellite(labels) {
    state.base = 'satellite';
    state.labels = !!labels;
    applyBase();
  }

  function showOutdoor() {
    state.base = 'outdoor';
    state.labels = true;
    applyBase();
  }

  function control(build) {
    var element = null;
    return {
      onAdd: function () {
        element = document.createElement('div');
        element.className = 'maplibregl-ctrl maplibregl-ctrl-group';
        build(element);
        return element;
      },
      onRemove: function () {
        if (element && element.parentNode) element.parentNode.removeChild(element);
      }
    };
  }

  var baseSwitcher = (function () {
    var buttons = {};
    var c = control(function (group) {
      group.classList.add('base-switcher');
      TEXT.bases.forEach(function (entry) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = entry[1];
        b.title = entry[2];
        b.setAttribute('data-base', entry[0]);
        b.addEventListener('click', function () {
          if (entry[0] === 'outdoor') showOutdoor();
          else if (entry[0] === 'local') showLocal();
          else showSatellite(state.labels);
        });
        group.appendChild(b);
        buttons[entry[0]] = b;
      });
      c.update();
    });
    c.update = function () {
      Object.keys(buttons).forEach(function (key) {
        var on = key === state.base;
        buttons[key].className = on ? 'active' : '';
        buttons[key].setAttribute('aria-pressed', on ? 'true' : 'false');
      });
      // The map file's button is there only while a file is open.
      if (buttons.local) buttons.local.hidden = !state.local;
    };
    return c;
  })();

  var frameButton = control(function (group) {
    var b = document.createElement('button');
    b.type = 'button';
    b.className = 'frame-track';
    b.title = TEXT.frameTrack;
    b.setAttribute('aria-label', TEXT.frameTrack);
    b.addEventListener('click', function () {
      window.recenterFirst();
    });
    group.appendChild(b);
  });

  // ---- Mouse ---------------------------------------------------------------------------------------------

  function wrappedPair(lngLat) {
    var w = lngLat.wrap();
    return isFinite(w.lng) && isFinite(w.lat) ? [w.lng, w.lat] : null;
  }

  function nearestTo(lngLat) {
    return Track.nearest(state.track, lngLat, map.getZoom(), PICK_RADIUS_PX);
  }

  // A click selects the nearest track point; a click away from the track clears the selection, so that
  // a missed click never leaves an old point selected for the next command. In move mode it sets the
  // target instead.
  function onClick(e) {
    if (state.moveMode) {
      state.moveTarget = wrappedPair(e.lngLat);
      updateMoveGuide();
      if (Transport) Transport.reportMoveTarget(state.moveTarget);
      return;
    }
    var waypoint = Markers.waypointAt(map, state.track, e.point, 'waypoints');
    select(waypoint !== null ? waypoint : nearestTo(e.lngLat));
  }

  function onMouseMove(e) {
    state.cursor = wrappedPair(e.lngLat);
    state.lastMouse = e.lngLat;
    if (state.hoverQueued) return;
    state.hoverQueued = true;
    requestAnimationFrame(function () {
      state.hoverQueued = false;
      if (state.moveMode) {
        if (!state.moveTarget) updateMoveGuide();
        container.classList.remove('over-point');
        return;
      }
      container.classList.toggle('over-point', nearestTo(state.lastMouse) !== null);
    });
  }

  // ---- Start ---------------------------------------------------------------------------------------------

  function showMessage(title, detail) {
    messageBox.querySelector('.title').textContent = title;
    messageBox.querySelector('.detail').textContent = detail || '';
    messageBox.hidden = false;
  }

  function createMap() {
    if (!window.maplibregl) return {error: TEXT.noLibrary};
    try {
      var m = new maplibregl.Map({
        container: container,
        style: Style.baseStyle(window.MARVANE_MAP_CONFIG || {}),
        center: START_VIEW.center,
        zoom: START_VIEW.zoom,
        maxZoom: 20,
        // North up and never tilted: roadbook headings are read against north, and picking points
        // by screen distance relies on it.
        maxPitch: 0,
        dragRotate: false,
        pitchWithRotate: false,
        touchPitch: false,
        attributionControl: false,
        fadeDuration: 0
      });
      m.touchZoomRotate.disableRotation();
      m.keyboard.disableRotation();
      return {map: m};
    } catch (e) {
      var text = String((e && e.message) || e);
      return /webgl/i.test(text) ? {error: TEXT.noWebgl, detail: TEXT.noWebglDetail} : {error: TEXT.startFailed, detail: text};
    }
  }

  function startMap(m) {
    map = m;
    map.addControl(baseSwitcher, 'top-right');
    map.addControl(new maplibregl.NavigationControl({showCompass: false}), 'top-right');
    map.addControl(frameButton, 'top-right');
    map.addControl(new maplibregl.ScaleControl({unit: 'metric', maxWidth: 120}), 'bottom-left');
    // Collapses to a button on narrow views, as the library does by default.
    map.addControl(new maplibregl.AttributionControl(), 'bottom-right');

    // The style is given inline: the track goes on the map as soon as the style is ready, without
    // waiting for every tile ('load').
    var onStyleReady = function () {
      if (state.ready) return;
      addTrackSources();
      state.ready = true;
      applyTrack();
      applyBase();
      applyLocal();
      refreshSelection();
    };
    if (map.isStyleLoaded()) onStyleReady();
    else map.once('style.load', onStyleReady);

    map.on('click', onClick);
    map.on('mousemove', onMouseMove);
    map.on('moveend', showLineInView);
    map.on('moveend', showPointsInView);
    // Tiles that cannot be fetched (no network) leave the plain background. MapLibre draws no new frame
    // after a failed tile, so without one 'load' and 'idle' (which the program waits for) would not come.
    map.on('error', function () {
      map.triggerRepaint();
    });
    window.MarvaneNotice.watch(map);
    if (window.MarvaneWorld) window.MarvaneWorld.watch(map);
    if (Local) Local.watch(map);
    map.on('webglcontextlost', function () {
      showMessage(TEXT.contextLost, TEXT.contextLostDetail);
    });
    map.on('webglcontextrestored', function () {
      messageBox.hidden = true;
    });
  }

  // Without a map the page still keeps what the program sends and answers its reads.
  function startWithoutMap(failure) {
    while (container.firstChild) container.removeChild(container.firstChild);
    container.className = '';
    var sources = {};
    sources[TRACK_LINE] = Sources.storeSource(TRACK_LINE, Track.lineFeature([]));
    sources[TRACK_POINTS] = Sources.storeSource(TRACK_POINTS, featureCollection([]));
    sources[SELECTED] = Sources.storeSource(SELECTED, featureCollection([]), onSelectionChanged);
    lineReadAs = Sources.expose(sources[TRACK_LINE]);
    pointsReadAs = Sources.expose(sources[TRACK_POINTS]);
    lineReadAs(readLine);
    pointsReadAs(readPoints);
    map = Sources.storeMap(sources);
    state.ready = true;
    showMessage(failure.error, failure.detail);
  }

  var started = createMap();
  if (started.map) startMap(started.map);
  else startWithoutMap(started);
  window.map = map;

  // ---- The page's interface to the program ----------------------------------------------------------------

  // Each track sent counts here: coordinates that arrive for an earlier one are not shown.
  var trackSerial = 0;

  // points: [{lat, lon, flag}] in track order (flag true for waypoints), or the same as JSON text.
  window.loadTrack = function (points) {
    trackSerial++;
    if (typeof points === 'string') {
      try {
        points = JSON.parse(points);
      } catch (e) {
        return;
      }
    }
    if (!Array.isArray(points)) return;
    showTrack(Track.build(points));
  };

  // The compact form of the same: coordinates as base64 of float64 lon, lat pairs and the list of
  // waypoint positions (see mappa_transport.js).
  window.loadTrackPacked = function (coordinates, waypoints) {
    trackSerial++;
    var lngLat;
    try {
      lngLat = Transport.decodeCoordinates(coordinates);
    } catch (e) {
      return;
    }
    showTrack(Track.buildFromArrays(lngLat, Transport.flagsOf(lngLat.length / 2, waypoints)));
  };

  // The same with the coordinates read as bytes from the program's address url: no script as long as
  // the track to parse, which for a million points left some 70 MB of garbage in the page. The
  // program holds its further scripts until the page reports the serial of this load as shown (or as
  // unreadable: it then sends the track with loadTrackPacked).
  window.loadTrackFrom = function (url, waypoints, serial) {
    var mine = ++trackSerial;
    Transport.fetchCoordinates(url, function (lngLat) {
      if (mine !== trackSerial) return; // a later track came first
      if (lngLat) showTrack(Track.buildFromArrays(lngLat, Transport.flagsOf(lngLat.length / 2, waypoints)));
      Transport.reportTrackRead(serial, !!lngLat);
    });
  };

  function showTrack(track) {
    state.track = track;
    if (window.MarvaneNotice) window.MarvaneNotice.trackShown(track && track.lngLat && track.lngLat.length > 0);
    if (!state.ready) return; // the sources take the latest track when the style is ready
    if (map.unavailable) {
      lineReadAs(readLine);
      pointsReadAs(readPoints);
    } else {
      applyTrack();
    }
    refreshSelection();
  }

  window.recenterFirst = function () {
    var b = state.track.bounds;
    if (!b || map.unavailable) return;
    var canvas = map.getCanvas();
    var size = Math.min(canvas.clientWidth || 0, canvas.clientHeight || 0);
    var padding = Math.max(8, Math.min(48, Math.floor(size / 6)));
    map.fitBounds(b, {padding: padding, maxZoom: 17, duration: 0});
  };

  window.toggleLabels = function (on) {
    showSatellite(on);
  };

  // The topographic map, with its own names (the program shows the labels command checked).
  window.setOutdoor = function () {
    showOutdoor();
  };

  // A map file as the base map: d is its description from the program (kind, format, url, bounds,
  // center, minzoom, maxzoom, serial); the view moves to it when frame is set.
  window.showLocalMap = function (d, frame) {
    if (!d || typeof d !== 'object' || typeof d.url !== 'string') return;
    state.local = d;
    state.localFrame = !!frame;
    state.base = 'local';
    applyLocal();
  };

  // Back to the online base maps.
  window.showOnlineMap = function () {
    state.local = null;
    state.localFrame = false;
    if (state.base === 'local') state.base = 'satellite';
    applyLocal();
  };

  // The serial of the map file shown once the tiles of its view have all come; 0 before, or none.
  window.localMapLoaded = function () {
    return Local && !map.unavailable ? Local.loaded() : 0;
  };

  window.moveModeStart = function () {
    setMoveMode(true);
  };

  window.moveModeStop = function () {
    setMoveMode(false);
  };

  window.readMoveTarget = function () {
    return state.moveTarget ? state.moveTarget.slice() : null;
  };

  window.clearMoveTarget = function () {
    state.moveTarget = null;
    updateMoveGuide();
  };

  window.readCursorLngLat = function () {
    return state.cursor ? JSON.stringify(state.cursor) : null;
  };

  window.readLngLatAt = function (x, y) {
    if (map.unavailable) return null;
    var px = Number(x);
    var py = Number(y);
    if (!isFinite(px) || !isFinite(py)) return null;
    var pair = wrappedPair(map.unproject([px, py]));
    return pair ? JSON.stringify(pair) : null;
  };

  window.clearSelection = function () {
    var source = map.getSource(SELECTED);
    if (source) source.setData(featureCollection([]));
  };

  // The notice's own setLanguage (mappa_notice.js) runs first; then the page's other texts.
  var setNoticeLanguage = window.setLanguage;
  window.setLanguage = function (lang, pageTexts) {
    if (typeof setNoticeLanguage === 'function') setNoticeLanguage(lang, pageTexts);
    applyTexts(pageTexts);
    showTexts();
    if (!selectionInfo.hidden) updateSelectionInfo();
  };

  // Proposed notes under review: [[lon, lat], ...] in their own colour; an empty list clears them.
  window.showProposals = function (points) {
    state.proposals = Array.isArray(points) ? points : [];
    if (!state.ready || map.unavailable) return;
    var data = featureCollection(state.proposals.map(function (p) {
      return {type: 'Feature', properties: {}, geometry: {type: 'Point', coordinates: p}};
    }));
    var source = map.getSource('proposals');
    if (source) {
      source.setData(data);
      return;
    }
    map.addSource('proposals', {type: 'geojson', data: data});
    map.addLayer({id: 'proposals', type: 'circle', source: 'proposals', paint: {
      'circle-radius': 7, 'circle-color': '#ff8c00', 'circle-stroke-color': '#ffffff', 'circle-stroke-width': 2
    }});
  };
})();
