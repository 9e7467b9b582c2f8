// The web build's page in a real browser: the show's picture at a tick equals the Linux
// program's, the pointer ends the show as on Linux, the settings survive a reload, the
// password prompt takes only the right password, and the console stays free of errors.
'use strict';
const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const web = require('./browser');

let server, browser, site;

before(async () => {
  server = await web.serve();
  site = `http://127.0.0.1:${server.address().port}/`;
  browser = await web.launch();
});

after(async () => {
  await browser.close();
  server.close();
});

async function freshPage(query = '') {
  const context = await browser.createBrowserContext(); // its own IndexedDB
  return web.openPage(context, site + query);
}

function assertNoProblems(page) {
  assert.deepEqual(page.problems, [], 'the console reported errors');
}

test('the show at tick 80 is the Linux program\'s picture, pixel for pixel', async () => {
  const page = await freshPage('?seed=7&hold=80');
  await web.startShow(page);
  await page.waitForFunction(() => document.body.dataset.held === '80', { timeout: 60000 });
  await web.settled(page);
  const linux = web.linuxCapture('show', { options: ['--seed', '7'], commandLine: ['/s'], at: 80 });
  assert.deepEqual(await web.compareWithPng(page, linux), { differing: 0, first: null });
  assertNoProblems(page);
});

test('a move of 2 pixels leaves the show running and one of 20 ends it', async () => {
  const page = await freshPage();
  await web.startShow(page);
  await web.ticksPass(page, 2);
  const anchor = await web.canvasPoint(page, 300, 300);
  await page.mouse.move(anchor.x, anchor.y);
  await web.settled(page);
  await page.mouse.move(anchor.x + 2, anchor.y);
  await web.settled(page);
  await web.ticksPass(page, 2);
  assert.equal(await web.state(page), 'show');
  await page.mouse.move(anchor.x + 20, anchor.y);
  await page.waitForFunction(() => document.body.dataset.state === 'start');
  assertNoProblems(page);
});

describe('settings kept in the page, and the password they set', () => {
  let page, stored;

  before(async () => { page = await freshPage(); });

  test('OK in the configuration dialog stores the settings, and after a reload the dialog shows them', async () => {
    await web.openSettings(page);
    const click = async (x, y) => {
      const point = await web.canvasPoint(page, x, y);
      await page.mouse.click(point.x, point.y);
      await web.settled(page);
    };
    await click(100, 82); // Password Protected
    await click(312, 80); // Set Password...
    await page.keyboard.type('kardax7');
    await page.keyboard.press('Tab');
    await page.keyboard.type('kardax7');
    await page.keyboard.press('Enter');
    await web.settled(page);
    await page.keyboard.press('Enter'); // OK
    await page.waitForFunction(() => document.body.dataset.state === 'start' && document.body.dataset.writes === '0');
    stored = await page.evaluate(() => new Promise((resolve) => {
      indexedDB.open('ossivant').onsuccess = (event) => {
        const read = event.target.result.transaction('files').objectStore('files').get('/ossivant/control.ini');
        read.onsuccess = () => resolve(read.result ? new TextDecoder().decode(read.result) : null);
      };
    }));
    assert.ok(stored && /^PWProtected=1\r?$/m.test(stored), 'protection is stored');
    assert.ok(/^Password=.+$/m.test(stored), 'a password is stored'); // never shown

    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'start');
    await web.openSettings(page);
    const linux = web.linuxCapture('settings', { at: 2, profile: stored });
    assert.deepEqual(await web.compareWithPng(page, linux), { differing: 0, first: null });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.body.dataset.state === 'start');
    assertNoProblems(page);
  });

  test('a wrong password keeps the show, the right one ends it', async () => {
    assert.ok(stored, 'the settings were stored');
    await web.startShow(page);
    await web.ticksPass(page, 2);
    await page.keyboard.press('KeyA');
    await web.settled(page);
    await page.keyboard.type('wrong77');
    await page.keyboard.press('Enter');
    await web.settled(page);
    await page.keyboard.press('Enter'); // the box that says it was wrong
    await web.settled(page);
    await web.ticksPass(page, 3);
    assert.equal(await web.state(page), 'show');
    await page.keyboard.press('KeyB');
    await web.settled(page);
    await page.keyboard.type('kardax7');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.dataset.state === 'start');
    assertNoProblems(page);
  });
});
