// Debian's chromium driven by playwright-core, with every request outside the test server refused.
import { chromium } from 'playwright-core';
import { existsSync } from 'node:fs';

export const CHROMIUM = process.env.MARVANE_CHROMIUM || '/usr/bin/chromium';

// Skip reason for node:test when the browser is not installed, else false.
export const noBrowser = existsSync(CHROMIUM) ? false : `${CHROMIUM} is not installed`;

// Headless chromium has no GPU here: WebGL runs on SwiftShader through ANGLE.
const WEBGL_ARGS = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
const NO_WEBGL_ARGS = ['--disable-webgl', '--disable-3d-apis'];
// Name resolution fails for every host but the test server's, whatever a request gets past the routes.
const OFFLINE_ARGS = ['--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];

export function launch({ webgl = true } = {}) {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [...(webgl ? WEBGL_ARGS : NO_WEBGL_ARGS), ...OFFLINE_ARGS],
  });
}

// Opens mappa.html from the test server. `beforeLoad` runs in the page before its scripts.
export async function openMap(browser, origin, { viewport = { width: 900, height: 640 }, beforeLoad, waitForMap = true } = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const blocked = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(origin + '/')) return route.continue();
    blocked.push(url);
    return route.abort('internetdisconnected');
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.goto(origin + '/mappa.html');
  if (waitForMap) await waitForMapLoad(page);
  return { page, context, blocked, errors };
}

export function waitForMapLoad(page) {
  return page.waitForFunction(() => window.map && !!window.map.getSource('selected-point') && window.map.loaded());
}

// Resolves when the map has drawn everything it has (tiles that fail count as done).
export function settle(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        window.map.once('idle', () => resolve());
        window.map.triggerRepaint();
      }),
  );
}

// Runs a program script as the window does (global scope) and returns its result as plain data.
export function runScript(page, script) {
  return page.evaluate((s) => {
    const r = (0, eval)(s);
    if (r === undefined) return { undefined: true };
    if (r === null || typeof r !== 'object' || Array.isArray(r)) return { value: r };
    return { value: '[object]' };
  }, script).then((r) => (r.undefined ? undefined : r.value));
}

// Screen position of [lng, lat] in the page.
export function pixelOf(page, lngLat) {
  return page.evaluate((ll) => {
    const p = window.map.project(ll);
    const r = window.map.getCanvas().getBoundingClientRect();
    return { x: r.left + p.x, y: r.top + p.y };
  }, lngLat);
}
