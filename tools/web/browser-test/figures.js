// Figures of the browser build (run by tools/web/figures.sh), beside a bare SDL2 page:
//  - bytes on the wire of a first visit (everything the page and its service worker
//    fetch), against the site's size as served;
//  - time from navigation to the first frame: a first visit, a reload, an offline reload;
//  - frames drawn a second: the menu at rest, and the runner, the tunnel and match-three
//    while played (at DPR 1 and DPR 3);
//  - the desktop window: from starting the program to its first frame.
//   node figures.js --site DIR --bare DIR --chromium PATH [--desktop BINARY] [--runs N]
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { startServer, until, tap, menuShown, launchArgs } = require('./support');

const args = process.argv.slice(2);
const opt = { site: null, bare: null, chromium: 'chromium', desktop: null, runs: '5' };
for (let i = 0; i < args.length; i += 2) opt[args[i].replace(/^--/, '')] = args[i + 1];
const runs = Number(opt.runs);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (xs) => 'median ' + median(xs).toFixed(0) + ' ms (' + xs.map((x) => x.toFixed(0)).join(', ') + ')';
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

function gzipSize(dir) {
  let n = 0;
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    if (e.name.startsWith('.')) continue;
    const f = path.join(dir, e.name);
    if (e.isDirectory()) n += gzipSize(f);
    else n += f.endsWith('.png') ? fs.statSync(f).size : zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length;
  }
  return n;
}

const phone = (dpr) => ({ viewport: { width: 360, height: 640 }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true, locale: 'en-US' });
const firstFrame = (page) => page.waitForFunction(() => window.Module && Module.crewFirstFrame, null, { timeout: 30000 })
  .then(() => page.evaluate(() => Module.crewFirstFrame));
const drawn = (page) => page.evaluate(() => ({
  n: Module._crew_web_drawn_frames ? Module._crew_web_drawn_frames() : Module.crewDrawn || 0,
  t: performance.now(),
}));
async function fps(page, seconds, meanwhile) {
  const a = await drawn(page);
  const end = Date.now() + seconds * 1000;
  if (meanwhile) await meanwhile(end);
  const left = end - Date.now();
  if (left > 0) await page.waitForTimeout(left);
  const b = await drawn(page);
  return (b.n - a.n) / ((b.t - a.t) / 1000);
}
const swReady = (page) => page.waitForFunction(async () => {
  const reg = await navigator.serviceWorker.getRegistration();
  return reg && reg.active && !reg.installing && (await caches.keys()).length > 0;
}, null, { timeout: 30000, polling: 100 });

// One first visit, then a reload (and, for the game, an offline reload), in a fresh phone
// context; the first of the game's also measures the menu at rest.
async function visit(browser, server, counter, isGame, out, measureRest) {
  const context = await browser.newContext(phone(3));
  const page = await context.newPage();
  counter.n = 0;
  await page.goto(server.url);
  out.first.push(await firstFrame(page));
  if (isGame) {
    await until(page, 'the menu', menuShown);
    await swReady(page);
  } else {
    await page.waitForTimeout(1000);
  }
  out.bytes.push(counter.n);
  if (measureRest) {
    await page.waitForTimeout(2000);
    out.rest = await fps(page, 3);
  }
  await page.reload();
  out.reload.push(await firstFrame(page));
  if (isGame) {
    await context.setOffline(true);
    await page.reload();
    out.offline.push(await firstFrame(page));
  }
  await context.close();
}

// The game's visits and the bare page's in turns, so both meet the machine in the same
// state (a busy or throttled machine slows a whole stretch of runs): the ratio is taken
// pair by pair.
async function visits(browser, game, gameCount, bare, bareCount) {
  const g = { first: [], reload: [], offline: [], bytes: [], rest: null };
  const b = { first: [], reload: [], offline: [], bytes: [], rest: null };
  for (let i = 0; i < runs; ++i) {
    await visit(browser, game, gameCount, true, g, i === 0);
    await visit(browser, bare, bareCount, false, b, false);
  }
  return { g, b };
}

async function playing(browser, url, dpr) {
  const context = await browser.newContext(phone(dpr));
  const page = await context.newPage();
  const out = {};
  const repeat = (names, every) => async (end) => {
    let i = 0;
    while (Date.now() + every < end) {
      await tap(page, names[i++ % names.length]).catch(() => {});
      await page.waitForTimeout(every);
    }
  };
  await page.goto(url + '?scene=9');
  await until(page, 'the runner', (x) => x.scene.index === 9 && x.frame > 2);
  out.runner = await fps(page, 3, repeat(['jumpButton'], 700));
  await page.goto(url + '?scene=12');
  await until(page, 'the tunnel', (x) => x.scene.index === 12 && x.frame > 2);
  await tap(page, 'Play');
  out.tunnel = await fps(page, 1.5);  // the ball left alone meets a wall after about two seconds
  await page.goto(url + '?scene=10');
  await until(page, 'match-three', (x) => x.scene.index === 10 && x.frame > 2);
  out.match3 = await fps(page, 3, repeat(['Node-31', 'Node-32', 'Node-24', 'Node-25'], 350));
  await context.close();
  return out;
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

(async () => {
  const gameCount = { n: 0 };
  const bareCount = { n: 0 };
  const count = (c) => (line) => { c.n += Number(line.split(' ')[2]); };
  const game = await startServer(opt.site, count(gameCount));
  const bare = await startServer(opt.bare, count(bareCount));
  const browser = await chromium.launch({ executablePath: opt.chromium, args: launchArgs });
  try {
    const { g, b } = await visits(browser, game, gameCount, bare, bareCount);
    const site = gzipSize(opt.site);
    const bareSite = gzipSize(opt.bare);
    console.log('first visit on the wire: game ' + mb(median(g.bytes)) + ' for a site of ' + mb(site) + ' (' +
                (median(g.bytes) / site).toFixed(3) + 'x; target <= 1.1x); bare page ' + mb(median(b.bytes)) +
                ' for ' + mb(bareSite));
    const pairs = g.first.map((x, i) => x / b.first[i]);
    console.log('first frame, first visit: game ' + ms(g.first) + '; bare ' + ms(b.first) + ' -> ' +
                median(pairs).toFixed(2) + 'x the bare page, pair by pair (' + pairs.map((x) => x.toFixed(2)).join(', ') +
                '; of the medians ' + (median(g.first) / median(b.first)).toFixed(2) + 'x; target <= 2x)');
    console.log('first frame, reload: game ' + ms(g.reload) + '; bare ' + ms(b.reload));
    console.log('first frame, offline reload: game ' + ms(g.offline) + ' (the bare page has no offline copy)');
    console.log('menu at rest: ' + g.rest.toFixed(1) + ' frames drawn a second (the game runs 20 a second at rest)');
    for (const dpr of [1, 3]) {
      const p = await playing(browser, game.url, dpr);
      console.log('frames drawn a second while playing at DPR ' + dpr + ': runner ' + p.runner.toFixed(1) + ', tunnel ' +
                  p.tunnel.toFixed(1) + ', match-three ' + p.match3.toFixed(1) + (dpr === 1 ? ' (target 60)' : ''));
    }
    const bp = await browser.newContext(phone(1));
    const bpage = await bp.newPage();
    await bpage.goto(bare.url);
    await firstFrame(bpage);
    console.log('bare page, frames drawn a second at DPR 1: ' + (await fps(bpage, 3)).toFixed(1) + ' (what this browser gives)');
    await bp.close();
  } finally {
    await browser.close();
    game.srv.kill();
    bare.srv.kill();
  }
  if (opt.desktop && process.env.DISPLAY) {
    const xs = [];
    for (let i = 0; i < runs; ++i) xs.push(await desktopOnce(opt.desktop));
    console.log('desktop window, first frame after the program starts: ' + ms(xs));
  } else if (opt.desktop) {
    console.log('desktop window: skipped (no display; figures.sh runs it under xvfb-run)');
  }
})().catch((e) => {
  console.error('figures: ' + e.message);
  process.exit(1);
});
