// The page's own texts (base map buttons, the frame button, the move banner) in the language the
// program sends with setLanguage, and back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { noBrowser, settle } from './support/browser.mjs';
import { mapPageFixture } from './support/fixture.mjs';

const texts = (page) =>
  page.evaluate(() => ({
    // The buttons shown: the map file's is there only while one is open.
    bases: [...document.querySelectorAll('.base-switcher button:not([hidden])')].map((b) => [b.textContent, b.title]),
    frame: document.querySelector('.frame-track')?.title,
    banner: document.getElementById('move-banner').textContent,
    title: document.title,
  }));

const SPANISH = {
  offlineNotice: 'Mapa no disponible sin conexión: solo se ve la ruta',
  satellite: 'Satélite', satelliteTitle: 'Imágenes de satélite',
  outdoor: 'Topográfico', outdoorTitle: 'Mapa topográfico (OpenTopoMap)',
  frameTrack: 'Mostrar toda la ruta', pageTitle: 'Mapa',
  moveBanner: 'Mover punto: haz clic en la nueva posición', moveHint: '· Intro para cancelar',
};

describe('page texts follow the program language', { skip: noBrowser }, () => {
  const fx = mapPageFixture();

  test('Italian at first, then every text the program sends', async () => {
    const { page, errors } = await fx.open();
    await settle(page);
    const italian = await texts(page);
    assert.deepEqual(italian.bases, [['Satellite', 'Immagini satellitari'], ['Topografica', 'Mappa topografica (OpenTopoMap)']]);
    assert.equal(italian.frame, 'Mostra tutta la traccia');
    assert.equal(italian.banner, 'Muovi punto: clicca la nuova posizione · Invio per annullare');
    await page.evaluate((t) => window.setLanguage('es', t), SPANISH);
    assert.deepEqual(await texts(page), {
      bases: [['Satélite', 'Imágenes de satélite'], ['Topográfico', 'Mapa topográfico (OpenTopoMap)']],
      frame: 'Mostrar toda la ruta',
      banner: 'Mover punto: haz clic en la nueva posición · Intro para cancelar',
      title: 'Mapa',
    });
    // A text the program leaves out keeps the one shown.
    await page.evaluate(() => window.setLanguage('en', { outdoor: 'Topographic' }));
    const mixed = await texts(page);
    assert.deepEqual(mixed.bases[1], ['Topographic', 'Mapa topográfico (OpenTopoMap)']);
    assert.deepEqual(errors, []);
  });
});
