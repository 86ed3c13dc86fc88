// One test server and one browser per test file; a fresh page (its own browser context) per test.
// The page's world map is Natural Earth's 1:110m, seven times lighter than the program's 1:50m:
// every page opens in a quarter less time. Tests of the world map itself ask for the real one.
import { readFileSync } from 'node:fs';
import { after, afterEach, before } from 'node:test';
import { launch, openMap } from './browser.mjs';
import { programDir } from './program_dir.mjs';
import { startServer } from './server.mjs';

const LIGHT_WORLD = new URL('../../../node_modules/world-atlas/countries-110m.json', import.meta.url);

function lightWorld() {
  return { type: 'text/javascript', body: `window.MARVANE_WORLD_ATLAS = ${readFileSync(LIGHT_WORLD, 'utf8')};\n` };
}

export function mapPageFixture({ webgl = true, override, realWorld = false } = {}) {
  const fx = { server: null, browser: null };
  const open = [];
  const answer = (path) => {
    const own = override && override(path);
    if (own) return own;
    return !realWorld && path === '/world_atlas.js' ? lightWorld() : null;
  };
  before(async () => {
    fx.server = await startServer(programDir(), { override: answer });
    fx.browser = await launch({ webgl });
  });
  afterEach(async () => {
    while (open.length) await open.pop().close();
  });
  after(async () => {
    if (fx.browser) await fx.browser.close();
    if (fx.server) await fx.server.close();
  });
  // Opens the map page: {page, blocked, errors}. The page goes away at the end of the test.
  fx.open = async (options) => {
    const opened = await openMap(fx.browser, fx.server.origin, options);
    open.push(opened.context);
    return opened;
  };
  return fx;
}
