// How the page and the program reach each other beyond the program's scripts: the compact track of
// loadTrackPacked and loadTrackFrom, and the page's own reports (selected point, move target) sent through Qt's web
// channel when the page runs inside the program. Written for Chromium 102 (Qt 6.4 WebEngine).
(function (root) {
  'use strict';

  var LITTLE_ENDIAN = new Uint8Array(new Uint16Array([1]).buffer)[0] === 1;

  var BASE64 = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
  var INVALID = -1;
  var SEXTETS = (function () {
    var table = new Int8Array(256).fill(INVALID);
    for (var k = 0; k < 64; k++) table[BASE64.charCodeAt(k)] = k;
    return table;
  })();

  // The bytes of base64 text, decoded straight into an array (a decoded string as large as the track
  // would be made and thrown away otherwise). Fails where atob fails.
  function decodeBase64(text) {
    var n = text.length;
    var end = n;
    if (n % 4 === 0) {
      if (end > 0 && text.charCodeAt(end - 1) === 61) end--; // '=' padding
      if (end > 0 && text.charCodeAt(end - 1) === 61) end--;
    }
    var bytes = new Uint8Array(Math.floor((end * 3) / 4));
    var table = SEXTETS;
    var whole = end - (end % 4);
    var length = 0;
    for (var i = 0; i < whole; i += 4) {
      var c0 = text.charCodeAt(i);
      var c1 = text.charCodeAt(i + 1);
      var c2 = text.charCodeAt(i + 2);
      var c3 = text.charCodeAt(i + 3);
      if ((c0 | c1 | c2 | c3) > 255) return withoutWhitespace(text);
      var a = table[c0];
      var b = table[c1];
      var c = table[c2];
      var d = table[c3];
      if ((a | b | c | d) < 0) return withoutWhitespace(text);
      var v = (a << 18) | (b << 12) | (c << 6) | d;
      bytes[length] = v >> 16;
      bytes[length + 1] = (v >> 8) & 0xff;
      bytes[length + 2] = v & 0xff;
      length += 3;
    }
    var rest = 0;
    var held = 0;
    for (var k = whole; k < end; k++) {
      var ck = text.charCodeAt(k);
      var e = ck < 256 ? table[ck] : INVALID;
      if (e < 0) return withoutWhitespace(text);
      rest = (rest << 6) | e;
      held += 6;
      if (held >= 8) {
        held -= 8;
        bytes[length++] = (rest >> held) & 0xff;
      }
    }
    if (end % 4 === 1) return withoutWhitespace(text);
    return length === bytes.length ? bytes : bytes.subarray(0, length);
  }

  // Text with whitespace is decoded without it; other text that is not base64 fails.
  function withoutWhitespace(text) {
    if (!/[\t\n\f\r ]/.test(text)) throw new Error('not base64');
    return decodeBase64(text.replace(/[\t\n\f\r ]+/g, ''));
  }

  // The coordinates of loadTrackPacked: base64 of little-endian 64-bit floats, lon then lat for each
  // point. A value that is not a finite number reads as 0, as a JSON null did in loadTrack.
  function decodeCoordinates(base64) {
    return coordinatesOf(decodeBase64(String(base64 || '')));
  }

  // The same from the bytes themselves (a Uint8Array); an array starting its buffer is read in place.
  function coordinatesOf(bytes) {
    var count = Math.floor(bytes.length / 16) * 2;
    var values;
    if (LITTLE_ENDIAN && bytes.byteOffset === 0) {
      values = new Float64Array(bytes.buffer, 0, count);
    } else {
      var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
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

  // The bytes at url, one of the program's addresses: done(ArrayBuffer), or done(null) when there are
  // none. Asked with XMLHttpRequest: Chromium 102 has no fetch() for the program's own scheme. Gives
  // the request, which the caller may abort.
  function readBytes(url, done) {
    var request = new XMLHttpRequest();
    request.open('GET', String(url));
    request.responseType = 'arraybuffer';
    request.onload = function () {
      var ok = request.response && (request.status === 200 || request.status === 0);
      done(ok ? request.response : null);
    };
    request.onerror = function () {
      done(null);
    };
    request.send();
    return request;
  }

  // The coordinates at url (the program's address of the track, see loadTrackFrom): done(coordinates)
  // with them as decodeCoordinates gives them, or done(null) when they cannot be read.
  function fetchCoordinates(url, done) {
    readBytes(url, function (buffer) {
      done(buffer ? coordinatesOf(new Uint8Array(buffer)) : null);
    });
  }

  // The program's end of the web channel (object "marvane"), once connected. Reports made before
  // that wait for it; where the page has no channel at all they are left to the program's queries.
  var bridge = null;
  var early = [];

  function connect() {
    var qt = root.qt;
    if (!qt || !qt.webChannelTransport || typeof root.QWebChannel !== 'function') {
      early = null;
      return;
    }
    try {
      new root.QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = (channel && channel.objects && channel.objects.marvane) || null;
        var waiting = early || [];
        early = null;
        waiting.forEach(function (call) {
          tell.apply(null, call);
        });
      });
    } catch (e) {
      bridge = null;
      early = null;
    }
  }

  function tell(method) {
    var args = Array.prototype.slice.call(arguments, 1);
    if (!bridge && early) {
      early.push([method].concat(args));
      return;
    }
    if (!bridge || typeof bridge[method] !== 'function') return;
    try {
      bridge[method].apply(bridge, args);
    } catch (e) {
      // The program's queries still find the value.
    }
  }

  connect();

  root.MarvaneTransport = {
    decodeCoordinates: decodeCoordinates,
    fetchCoordinates: fetchCoordinates,
    readBytes: readBytes,
    flagsOf: flagsOf,
    // The selected position as page::selected_index answers it (a number or null).
    reportSelection: function (position) {
      tell('selectionChanged', position);
    },
    // The move target as page::read_move_target answers it: JSON text of [lng, lat].
    reportMoveTarget: function (pair) {
      if (pair) tell('moveTargetSet', JSON.stringify(pair));
    },
    // The track of loadTrackFrom's serial is shown (read true), or could not be read (false).
    reportTrackRead: function (serial, read) {
      tell('trackRead', serial, read === true);
    }
  };
})(typeof window !== 'undefined' ? window : globalThis);
