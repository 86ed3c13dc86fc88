// The compact track's coordinates (data/mappa_transport.js) decoded in Node: the very numbers the
// program packed, and the same outcome as decoding with atob for any text, well-formed or not.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import vm from 'node:vm';
import { repoRoot } from './support/program_dir.mjs';

function loadTransport() {
  const context = vm.createContext({});
  vm.runInContext(readFileSync(join(repoRoot, 'data', 'mappa_transport.js'), 'utf8'), context);
  return context.MarvaneTransport;
}

const Transport = loadTransport();
const packed = (values) => Buffer.from(new Float64Array(values).buffer).toString('base64');

// What the page did before: atob, then the bytes as little-endian float64, non-finite values as 0.
function byAtob(text) {
  const bytes = atob(text);
  const count = Math.floor(bytes.length / 16) * 2;
  const view = new DataView(Uint8Array.from(bytes.slice(0, count * 8), (c) => c.charCodeAt(0)).buffer);
  return Array.from({ length: count }, (_, k) => view.getFloat64(8 * k, true)).map((v) => (Number.isFinite(v) ? v : 0));
}

function outcome(decode, text) {
  try {
    return Array.from(decode(text));
  } catch {
    return 'fails';
  }
}

describe('compact track coordinates', () => {
  const values = [9.123456789012345, 45.5, -0.5, 40.1, 5e-324, -179.99999999, NaN, Infinity, 0, -0];

  test('the packed numbers come back exactly, non-finite ones as 0', () => {
    const got = Array.from(Transport.decodeCoordinates(packed(values)));
    assert.deepEqual(got, [9.123456789012345, 45.5, -0.5, 40.1, 5e-324, -179.99999999, 0, 0, 0, -0]);
  });

  test('any text decodes as atob decodes it, or fails where atob fails', () => {
    const good = packed(values);
    const cases = [
      '', 'AAAA', 'A', 'AA', 'AAA', 'AA==', 'AAA=', 'A===', 'AA=', '====', 'AB!C', 'é', 'ĀAAA', 'AAAĀ',
      good, ` ${good}`, `${good} `, `${good.slice(0, 30)}\n${good.slice(30)}`, good.slice(0, -1), `${good}=`,
      `${good}AAAA`, good.slice(0, 40) + '\u00ff' + good.slice(41), 'AAAAAAAAAAAAAAAAAAAAAA= =', 'A A', ' A',
    ];
    for (const text of cases) assert.deepEqual(outcome(Transport.decodeCoordinates, text), outcome(byAtob, text), JSON.stringify(text));
    // Short texts of base64 letters, padding, blanks and foreign characters in every mix.
    const alphabet = 'AB=+/ \nz9é';
    let seed = 7;
    for (let k = 0; k < 3000; k++) {
      let text = '';
      for (let j = (seed = (seed * 48271) % 2147483647) % 13; j > 0; j--) text += alphabet[(seed = (seed * 48271) % 2147483647) % alphabet.length];
      assert.deepEqual(outcome(Transport.decodeCoordinates, text), outcome(byAtob, text), JSON.stringify(text));
    }
  });
});
