// How the page and the program reach each other beyond the program's scripts: the compact track of
// loadTrackPacked, and the page's own reports (selected point, move target) sent through Qt's web
// channel when the page runs inside the program. Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var LITTLE_ENDIAN = new Uint8Array(new Uint16Array([1]).buffer)[0] === 1;

  // The coordinates of loadTrackPacked: base64 of little-endian 64-bit floats, lon then lat for each
  // point. A value that is not a finite number reads as 0, as a JSON null did in loadTrack.
  function decodeCoordinates(base64) {
    var text = atob(String(base64 || ''));
    var count = Math.floor(text.length / 16) * 2;
    var bytes = new Uint8Array(count * 8);
    for (var i = 0; i < bytes.length; i++) bytes[i] = text.charCodeAt(i);
    var values;
    if (LITTLE_ENDIAN) {
      values = new Float64Array(bytes.buffer);
    } else {
      var view = new DataView(bytes.buffer);
      values = new Float64Array(count);
      for (var k = 0; k < count; k++) values[k] = view.getFloat64(k * 8, true);
    }
    for (var j = 0; j < count; j++) if (!isFinite(values[j])) values[j] = 0;
    return values;
  }

  // One flag per point from the list of waypoint positions.
  function flagsOf(count, waypoints) {
    var flags = new Uint8Array(count);
    (Array.isArray(waypoints) ? waypoints : []).forEach(function (i) {
      if (i >= 0 && i < count && Math.floor(i) === i) flags[i] = 1;
    });
    return flags;
  }

  // The program's end of the web channel (object "marvane"), once connected; reports made before
  // that are left to the program's periodic queries.
  var bridge = null;

  function connect() {
    var qt = root.qt;
    if (!qt || !qt.webChannelTransport || typeof root.QWebChannel !== 'function') return;
    try {
      new root.QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = (channel && channel.objects && channel.objects.marvane) || null;
      });
    } catch (e) {
      bridge = null;
    }
  }

  function tell(method, value) {
    if (!bridge || typeof bridge[method] !== 'function') return;
    try {
      bridge[method](value);
    } catch (e) {
      // The program's queries still find the value.
    }
  }

  connect();

  root.MarvaneTransport = {
    decodeCoordinates: decodeCoordinates,
    flagsOf: flagsOf,
    // The selected position as page::selected_index answers it (a number or null).
    reportSelection: function (position) {
      tell('selectionChanged', position);
    },
    // The move target as page::read_move_target answers it: JSON text of [lng, lat].
    reportMoveTarget: function (pair) {
      if (pair) tell('moveTargetSet', JSON.stringify(pair));
    }
  };
})(typeof window !== 'undefined' ? window : globalThis);
