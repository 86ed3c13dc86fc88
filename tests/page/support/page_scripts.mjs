// The scripts that the program runs in the map page, taken from src/map/page_scripts.cpp itself: a small
// C++ program built from it prints them, so the page is tested with their exact text.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, renameSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { repoRoot } from './program_dir.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const sources = [
  join(repoRoot, 'src', 'map', 'page_scripts.cpp'),
  join(repoRoot, 'src', 'map', 'page_scripts.h'),
  join(here, 'dump_page_scripts.cpp'),
];

// Builds the dump program once per version of its sources (concurrent test files may race: each
// builds into its own file and renames it into place).
function dumpProgram() {
  // The build makes it (target marvane_dump_page_scripts) and names it here; run by hand, build it.
  if (process.env.MARVANE_PAGE_SCRIPTS_DUMP) return process.env.MARVANE_PAGE_SCRIPTS_DUMP;
  const hash = createHash('sha256');
  for (const f of sources) hash.update(readFileSync(f));
  const dir = join(tmpdir(), 'marvane-page-tests');
  mkdirSync(dir, { recursive: true });
  const exe = join(dir, `dump_page_scripts-${hash.digest('hex').slice(0, 16)}`);
  if (existsSync(exe)) return exe;
  const flags = execFileSync('pkg-config', ['--cflags', '--libs', 'Qt6Core'], { encoding: 'utf8' }).trim().split(/\s+/);
  const tmp = `${exe}.${process.pid}`;
  execFileSync(process.env.CXX || 'c++', ['-std=c++20', '-fPIC', '-I', join(repoRoot, 'src'), sources[2], sources[0], '-o', tmp, ...flags], {
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  renameSync(tmp, exe);
  return exe;
}

let cached = null;
function templates() {
  if (!cached) cached = JSON.parse(execFileSync(dumpProgram(), { encoding: 'utf8' }));
  return cached;
}

function replaceOnce(text, sentinel, value) {
  const parts = text.split(sentinel);
  if (parts.length !== 2) throw new Error(`script does not hold ${sentinel} exactly once: ${text}`);
  return parts.join(value);
}

// The compact track as the program writes it (map/page_track.cpp): base64 of little-endian float64
// lon, lat pairs, and the positions whose flag is true.
export function packCoordinates(points) {
  const buffer = Buffer.alloc(points.length * 16);
  points.forEach((p, i) => {
    buffer.writeDoubleLE(p.lon, 16 * i);
    buffer.writeDoubleLE(p.lat, 16 * i + 8);
  });
  return buffer.toString('base64');
}

export function waypointPositions(points) {
  return points.flatMap((p, i) => (p.flag === true ? [i] : []));
}

// Script texts by the C++ function names, taking the same arguments.
export function pageScripts() {
  const t = templates();
  return {
    load_track: (points) => replaceOnce(t.load_track, '__POINTS__', JSON.stringify(points)),
    load_track_packed: (points) =>
      replaceOnce(replaceOnce(t.load_track_packed, '__COORDINATES__', packCoordinates(points)), '[9876504]', JSON.stringify(waypointPositions(points))),
    load_track_from: (url, points, serial) =>
      replaceOnce(
        replaceOnce(replaceOnce(t.load_track_from, '"__URL__"', JSON.stringify(url)), '[9876504]', JSON.stringify(waypointPositions(points))),
        '9876505',
        String(Math.trunc(serial)),
      ),
    recenter_when_idle: () => t.recenter_when_idle,
    selected_index: () => t.selected_index,
    toggle_labels: (on) => (on ? t.toggle_labels_true : t.toggle_labels_false),
    set_outdoor: () => t.set_outdoor,
    move_mode_start: () => t.move_mode_start,
    move_mode_stop: () => t.move_mode_stop,
    read_move_target: () => t.read_move_target,
    clear_move_target: () => t.clear_move_target,
    clear_selection: () => t.clear_selection,
    read_cursor: () => t.read_cursor,
    read_lnglat_at: (x, y) =>
      replaceOnce(replaceOnce(t.read_lnglat_at, '9876501', String(Math.trunc(x))), '9876502', String(Math.trunc(y))),
    focus_point: (idx) => replaceOnce(t.focus_point, '9876503', String(Math.trunc(idx))),
    // The values go in as the JSON strings the program writes.
    set_language: (lang, notice) =>
      replaceOnce(replaceOnce(t.set_language, '"__LANG__"', JSON.stringify(lang)), '"__NOTICE__"', JSON.stringify(notice)),
  };
}
