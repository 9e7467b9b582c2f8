// What the browser tests share: the web build served from this machine, Debian's Chromium
// driven by puppeteer-core, the page's own state, and the Linux program's headless runs that
// the page's pictures are compared with.
'use strict';
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const top = path.resolve(__dirname, '../..');
const webBuild = process.env.OSSIVANT_WEB_BUILD || path.join(top, 'build/web');
const linuxProgram = process.env.OSSIVANT_LINUX_PROGRAM || path.join(top, 'build/release/ossivant');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the build folder on a port of the loopback address.
function serve(folder = webBuild) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-gpu', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.OSSIVANT_CHROMIUM || '/usr/bin/chromium',
                            headless: true, args, defaultViewport: { width: 800, height: 600 } });
}

// One page of the site, with every console error and uncaught exception collected.
async function openPage(browser, url) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (message) => { if (message.type() === 'error') page.problems.push(message.text()); });
  page.on('pageerror', (error) => page.problems.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'start');
  return page;
}

const state = (page) => page.evaluate(() => document.body.dataset.state);
// The program sleeps with no input left: what was sent has been handled.
const settled = (page) => page.waitForFunction(() => window.ossivant.settled());
const ticks = (page) => page.evaluate(() => window.ossivant.ticks());
async function ticksPass(page, count) {
  const from = await ticks(page);
  await page.waitForFunction((end) => window.ossivant.ticks() >= end, {}, from + count);
}

async function startShow(page) {
  await page.evaluate(() => { document.getElementById('fullscreen').checked = false; });
  await page.mouse.click(400, 500);
  await page.waitForFunction(() => document.body.dataset.state === 'show');
}

async function openSettings(page) {
  await page.click('#settings');
  await page.waitForFunction(() => document.body.dataset.state === 'settings');
  await settled(page);
}

// A canvas point as a page point (the canvas is at zoom 1 in the test's window).
async function canvasPoint(page, x, y) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    return { left: rect.left, top: rect.top };
  });
  return { x: box.left + x, y: box.top + y };
}

// The canvas's pixels against a PNG file, decoded by the browser itself: the number of pixels
// that differ, and the first one.
async function compareWithPng(page, file) {
  const png = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return page.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const reference = new OffscreenCanvas(image.width, image.height).getContext('2d');
    reference.drawImage(image, 0, 0);
    const canvas = document.getElementById('screen');
    if (canvas.width !== image.width || canvas.height !== image.height)
      return { differing: -1, first: `canvas ${canvas.width} x ${canvas.height}, picture ${image.width} x ${image.height}` };
    const want = reference.getImageData(0, 0, image.width, image.height).data;
    const got = canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    let differing = 0, first = null;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        if (!first) first = `(${(i / 4) % image.width}, ${Math.floor(i / 4 / image.width)})`;
        ++differing;
      }
    }
    return { differing, first };
  }, png);
}

// Runs the Linux program headless with its own profile folder and gives the PNG captured at
// the tick or step asked for.
function linuxCapture(name, { commandLine = [], options = [], at, profile }) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `ossivant-web-${name}-`));
  fs.mkdirSync(path.join(folder, 'profile'));
  if (profile !== undefined) fs.writeFileSync(path.join(folder, 'profile', 'control.ini'), profile);
  const run = spawnSync(linuxProgram, ['--headless', '--profile-dir', path.join(folder, 'profile'),
                                       '--ticks', String(at + 1), '--capture', path.join(folder, 'shots'),
                                       '--capture-at', String(at), ...options, ...commandLine],
                         { stdio: ['ignore', 'ignore', 'inherit'] });
  // The saver ends with 0, the configuration dialog with 1.
  const expected = commandLine.includes('/s') ? 0 : 1;
  if (run.status !== expected) throw new Error(`${linuxProgram} ended with ${run.status}, not ${expected}`);
  return path.join(folder, 'shots', `tick-${String(at).padStart(6, '0')}.png`);
}

module.exports = { serve, launch, openPage, state, settled, ticksPass, startShow, openSettings, canvasPoint,
                   compareWithPng, linuxCapture };
