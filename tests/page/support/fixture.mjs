// One test server and one browser per test file; a fresh page (its own browser context) per test.
import { after, afterEach, before } from 'node:test';
import { launch, openMap } from './browser.mjs';
import { programDir } from './program_dir.mjs';
import { startServer } from './server.mjs';

export function mapPageFixture({ webgl = true, override } = {}) {
  const fx = { server: null, browser: null };
  const open = [];
  before(async () => {
    fx.server = await startServer(programDir(), { override });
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
