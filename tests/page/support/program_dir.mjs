// Where the built program folder is: MARVANE_PROGRAM_DIR, else build/bin of this repository.
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export function programDir() {
  const dir = process.env.MARVANE_PROGRAM_DIR || join(repoRoot, 'build', 'bin');
  for (const f of ['mappa.html', 'mappa.js', 'map_config.js', 'lib/maplibre-gl.js', 'lib/maplibre-gl.css']) {
    if (!existsSync(join(dir, f))) {
      throw new Error(`${join(dir, f)} is missing: build the program folder (target marvane_data) ` +
        'or point MARVANE_PROGRAM_DIR at it');
    }
  }
  return dir;
}
