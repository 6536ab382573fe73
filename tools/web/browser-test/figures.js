// Figures of the browser build (run by tools/web/figures.sh):
//  - bytes as served (gzip) of the page, the script, the wasm and the data, and of the rest;
//  - time from navigation to the first frame in headless Chromium on a phone screen, from a
//    first visit (nothing cached) and from a reload (the service worker's copy);
//  - the same measure for the desktop window: from starting the program to its first frame.
//   node figures.js --site DIR --chromium PATH [--desktop BINARY] [--runs N]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
const opt = { site: null, chromium: 'chromium', desktop: null, runs: '5' };
for (let i = 0; i < args.length; i += 2) opt[args[i].replace(/^--/, '')] = args[i + 1];
const runs = Number(opt.runs);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const fmt = (xs) => 'median ' + median(xs).toFixed(0) + ' ms (' + xs.map((x) => x.toFixed(0)).join(', ') + ')';

function startServer() {
  return new Promise((resolve, reject) => {
    const srv = spawn(process.execPath, [path.join(__dirname, '..', 'serve.js'), opt.site, '--port', '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    srv.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving (http:\/\/\S+)/);
      if (m) resolve({ srv, url: m[1] });
    });
    srv.on('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

function servedBytes(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (res) => {
      let n = 0;
      res.on('data', (d) => (n += d.length));
      res.on('end', () => (res.statusCode === 200 ? resolve(n) : reject(new Error(url + ': ' + res.statusCode))));
    }).on('error', reject);
  });
}

async function sizes(url) {
  const sw = fs.readFileSync(path.join(opt.site, 'sw.js'), 'utf8');
  const files = [...sw.matchAll(/^\s*"\.\/([^"]+)",$/gm)].map((m) => m[1]).concat(['sw.js']);
  const groups = { page: 0, script: 0, wasm: 0, data: 0, other: 0 };
  for (const f of files) {
    const n = await servedBytes(url + f);
    const g = f.endsWith('.wasm') ? 'wasm' : f.endsWith('.data') ? 'data' : f === 'crew-arcade.js' ? 'script'
      : ['index.html', 'manifest.webmanifest', 'sw.js'].includes(f) ? 'page' : 'other';
    groups[g] += n;
  }
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  const core = groups.page + groups.script + groups.wasm + groups.data;
  console.log('served size (gzip): page ' + (groups.page / 1e3).toFixed(1) + ' kB, script ' + (groups.script / 1e3).toFixed(0) +
              ' kB, wasm ' + mb(groups.wasm) + ', data ' + mb(groups.data) + ' = ' + mb(core) +
              ' (limit 8 MB); icons and licence ' + (groups.other / 1e3).toFixed(0) + ' kB more');
}

async function browserFrames(url) {
  const browser = await chromium.launch({
    executablePath: opt.chromium,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost'],
  });
  const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true, locale: 'en-US' };
  const firstFrame = (page) => page.waitForFunction(() => window.Module && Module.crewFirstFrame, null, { timeout: 30000 })
    .then(() => page.evaluate(() => Module.crewFirstFrame));
  const cold = [];
  const warm = [];
  const rest = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const context = await browser.newContext(phone);
      const page = await context.newPage();
      await page.goto(url);
      cold.push(await firstFrame(page));
      await page.waitForFunction(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        return reg && reg.active && (await caches.keys()).length > 0;
      }, null, { timeout: 30000, polling: 100 });
      await page.reload();
      warm.push(await firstFrame(page));
      if (i === 0) {
        // The menu left alone: how much of a core the page's own work takes.
        const cdp = await context.newCDPSession(page);
        await cdp.send('Performance.enable');
        const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
        await page.waitForTimeout(2000);
        const b0 = await busy();
        const t0 = Date.now();
        await page.waitForTimeout(5000);
        rest.push(((await busy()) - b0) / ((Date.now() - t0) / 1000) * 100);
      }
      await context.close();
    }
  } finally {
    await browser.close();
  }
  console.log('browser, first frame after navigation, first visit: ' + fmt(cold));
  console.log('browser, first frame after navigation, reload from the offline copy: ' + fmt(warm));
  console.log('browser, the menu at rest: ' + rest[0].toFixed(1) + ' % of a core on the page\'s main thread');
}

function desktopOnce(binary) {
  return new Promise((resolve, reject) => {
    const prefs = fs.mkdtempSync(path.join(os.tmpdir(), 'crew-figures-'));
    const t0 = process.hrtime.bigint();
    const p = spawn(binary, ['--seconds', '1', '--prefs-dir', prefs, '--device-lang', 'en'],
                    { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    let err = '';
    let at = null;
    p.stderr.on('data', (d) => {
      err += d;
      if (at === null && /first paint/.test(err)) at = Number(process.hrtime.bigint() - t0) / 1e6;
    });
    p.on('exit', () => {
      fs.rmSync(prefs, { recursive: true, force: true });
      if (at === null) reject(new Error('the desktop game showed no first frame: ' + err.slice(-300)));
      else resolve(at);
    });
  });
}

async function desktopFrames() {
  if (!opt.desktop) return;
  if (!process.env.DISPLAY) {
    console.log('desktop window: skipped (no display; figures.sh runs it under xvfb-run)');
    return;
  }
  const xs = [];
  for (let i = 0; i < runs; ++i) xs.push(await desktopOnce(opt.desktop));
  console.log('desktop window, first frame after the program starts: ' + fmt(xs));
}

(async () => {
  const { srv, url } = await startServer();
  try {
    await sizes(url);
    await browserFrames(url);
  } finally {
    srv.kill();
  }
  await desktopFrames();
})().catch((e) => {
  console.error('figures: ' + e.message);
  process.exit(1);
});
