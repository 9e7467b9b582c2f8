#!/usr/bin/env node
// The web build's figures, measured in one run: the page's files gzipped (the page must stay
// within 400 KB), how soon it is ready and how soon the show's first picture is on the canvas,
// and the CPU the page takes in Chromium while the show runs beside the Linux program's CPU on
// an Xvfb display over the same time, as a ratio.
// Needs scripts/setup release and scripts/setup web, Xvfb, and tests/web's npm packages.
// Usage: bench/web_page.js [--seconds N]
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const top = path.resolve(__dirname, '..');
const web = require(path.join(top, 'tests/web/browser'));
const webBuild = path.join(top, 'build/web');
const linuxProgram = path.join(top, 'build/release/ossivant');
const pageFiles = ['index.html', 'page.js', 'ossivant.js', 'ossivant.wasm'];
const sizeLimit = 400 * 1024;
const warmUpSeconds = 8; // past the show's loading

const args = process.argv.slice(2);
if (args.includes('--help')) {
  console.log('usage: bench/web_page.js [--seconds N]  (default 20 seconds of show each)');
  process.exit(0);
}
const seconds = args[0] === '--seconds' && Number(args[1]) > 0 ? Number(args[1]) : 20;
if (args.length && !(args[0] === '--seconds' && Number(args[1]) > 0 && args.length === 2)) {
  console.error('usage: bench/web_page.js [--seconds N]');
  process.exit(2);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const ticksPerSecond = 100; // the kernel's clock ticks, as /proc counts CPU time

// CPU seconds so far of a process and every process under it.
function treeCpuSeconds(root) {
  const parents = new Map(), cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8'); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    cpu.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, used] of cpu) {
    for (let at = pid; at > 1; at = parents.get(at)) {
      if (at === root) { total += used; break; }
    }
  }
  return total / ticksPerSecond;
}

async function measureCpu(pid, duration) {
  const before = treeCpuSeconds(pid);
  await sleep(duration * 1000);
  return treeCpuSeconds(pid) - before;
}

function startXvfb() {
  return new Promise((resolve, reject) => {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                         { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    server.stdio[3].once('data', (data) => resolve({ server, display: ':' + String(data).trim() }));
    server.once('error', reject);
  });
}

async function linuxCpu() {
  const { server, display } = await startXvfb();
  // A runtime folder of its own, so that no saver of another session holds its instance lock.
  const runtime = fs.mkdtempSync(path.join(os.tmpdir(), 'ossivant-bench-'));
  const saver = spawn(linuxProgram, ['--window', '--zoom', '1'],
                      { env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy', XDG_RUNTIME_DIR: runtime },
                        stdio: 'ignore' });
  await sleep(warmUpSeconds * 1000);
  const used = await measureCpu(saver.pid, seconds);
  const running = saver.exitCode === null;
  saver.kill('SIGTERM');
  fs.rmSync(runtime, { recursive: true, force: true });
  if (!running) throw new Error(`${linuxProgram} ended before the measurement did`);
  server.kill('SIGTERM');
  return used;
}

async function pageFigures() {
  const server = await web.serve(webBuild);
  const browser = await web.launch();
  const site = `http://127.0.0.1:${server.address().port}/`;
  const page = await browser.newPage();
  const loaded = Date.now();
  await page.goto(site);
  await page.waitForFunction(() => document.body.dataset.state === 'start');
  const ready = Date.now() - loaded;
  const idle = await measureCpu(browser.process().pid, seconds); // the start screen, for comparison
  await web.startShow(page);
  await page.waitForFunction(() => window.ossivant.firstPicture() !== undefined);
  const firstPicture = await page.evaluate(() => window.ossivant.firstPicture());
  await sleep(warmUpSeconds * 1000);
  const cpu = await measureCpu(browser.process().pid, seconds);
  await browser.close();
  server.close();
  return { ready, firstPicture, idle, cpu };
}

(async () => {
  let total = 0;
  for (const name of pageFiles) {
    const packed = zlib.gzipSync(fs.readFileSync(path.join(webBuild, name)), { level: 9 }).length;
    total += packed;
    console.log(`${name.padEnd(16)} ${(packed / 1024).toFixed(1).padStart(7)} KB gzipped`);
  }
  console.log(`${'page in all'.padEnd(16)} ${(total / 1024).toFixed(1).padStart(7)} KB gzipped (limit ${sizeLimit / 1024} KB)`);
  const page = await pageFigures();
  console.log(`ready to start   ${page.ready} ms after the page was asked for`);
  console.log(`first picture    ${page.firstPicture.toFixed(1)} ms after the start`);
  const linux = await linuxCpu();
  console.log(`Chromium on the start screen: ${(100 * page.idle / seconds).toFixed(1)} %`);
  console.log(`CPU over ${seconds} s of show: Chromium ${(100 * page.cpu / seconds).toFixed(1)} %, ` +
              `Linux program ${(100 * linux / seconds).toFixed(1)} %, ratio ${(page.cpu / linux).toFixed(2)}`);
  process.exit(total > sizeLimit ? 1 : 0);
})();
