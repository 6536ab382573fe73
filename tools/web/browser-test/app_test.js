// The browser build as an installed phone app, in Debian's Chromium (headless, a 360x640
// touch phone at DPR 3): what a first visit downloads, a site rebuilt unchanged, a new build
// arriving while an old page loads (the page runs its own build's files only, and the new
// build shows after a tap on the prompt), the menu at rest, the install button, a phone
// held sideways, and a browser with no IndexedDB or a full storage.
//
//   node app_test.js --site build/Web/site [--chromium PATH] [--shots DIR]
//
// The site is copied to a folder of its own and served from there; a second build is made
// from it by giving its wasm one more (custom, unused) section and naming the site again.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { WAIT, startServer, dump, textOf, until, visible, tap, menuShown, launchArgs, parseArgs } = require('./support');

const opt = parseArgs('app_test');

const log = (...a) => console.log('browser app test:', ...a);
let passed = 0;
async function step(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    ++passed;
    log('ok   ' + name + ' (' + (Date.now() - t0) + ' ms)');
  } catch (e) {
    log('FAIL ' + name + ': ' + e.message);
    throw e;
  }
}

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'crew-app-test-'));
const live = path.join(tmp, 'live');  // what the server serves
const siteA = path.join(tmp, 'a');
const siteB = path.join(tmp, 'b');

function buildName(site) {
  return /const BUILD = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
}

// A wasm custom section: id 0, its size, the name, the bytes. Engines skip unknown ones.
function customSection(name, text) {
  const leb = (n) => {
    const out = [];
    do {
      let b = n & 0x7f;
      n >>>= 7;
      if (n) b |= 0x80;
      out.push(b);
    } while (n);
    return Buffer.from(out);
  };
  const body = Buffer.concat([leb(Buffer.byteLength(name)), Buffer.from(name), Buffer.from(text)]);
  return Buffer.concat([Buffer.from([0]), leb(body.length), body]);
}

function makeSites() {
  fs.cpSync(opt.site, siteA, { recursive: true });
  fs.cpSync(opt.site, siteB, { recursive: true });
  fs.appendFileSync(path.join(siteB, 'crew-arcade.wasm'), customSection('crew-test-build', 'B'));
  execFileSync(process.execPath, [path.join(__dirname, '..', 'site.js'), siteB, path.join(__dirname, '..', 'page')], { stdio: 'ignore' });
  fs.cpSync(siteA, live, { recursive: true });
}

// Puts a build's files in place as a web host's upload would (new times, maybe same bytes).
function deploy(site) {
  fs.rmSync(live, { recursive: true, force: true });
  fs.cpSync(site, live, { recursive: true });
}

// The site's size as served: every file once, gzip-compressed where the server does.
function siteGzipBytes(site) {
  let n = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      if (e.name.startsWith('.')) continue;
      const f = path.join(dir, e.name);
      if (e.isDirectory()) walk(f);
      else n += f.endsWith('.png') ? fs.statSync(f).size : zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length;
    }
  };
  walk(site);
  return n;
}

// Waits until this page's service worker is active and its build's cache holds every file.
async function offlineCopyReady(page, build) {
  await page.waitForFunction(async (b) => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !reg.active || reg.installing || reg.waiting) return false;
    if (!(await caches.has('crew-arcade-' + b))) return false;
    const keys = await (await caches.open('crew-arcade-' + b)).keys();
    return keys.some((k) => k.url.includes('.wasm?v=' + b)) && keys.some((k) => k.url.includes('.data?v=' + b)) &&
      keys.some((k) => k.url.endsWith('/'));
  }, build, { timeout: WAIT, polling: 100 });
}

async function main() {
  makeSites();
  const A = buildName(siteA);
  const B = buildName(siteB);
  if (A === B) throw new Error('the second build has the same name as the first');
  const served = [];
  const { srv, url } = await startServer(live, (line) => {
    const [, status, bytes, p] = line.split(' ');
    served.push({ status: Number(status), bytes: Number(bytes), path: p });
  });
  const browser = await chromium.launch({ executablePath: opt.chromium, args: launchArgs });
  const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, locale: 'en-US' };
  const problems = [];
  const watch = (page, tag) => {
    page.on('pageerror', (e) => problems.push(tag + ': ' + e.message));
    page.on('console', (m) => {
      if (process.env.CREW_WEB_CONSOLE) log(tag + ' console: ' + m.text());
      if (m.type() === 'error') problems.push(tag + ': ' + m.text());
    });
  };
  const shot = async (page, name) => {
    if (!opt.shots) return;
    await page.waitForTimeout(400);
    await page.screenshot({ path: path.join(opt.shots, name + '.png') });
  };
  let failed = false;
  try {
    const context = await browser.newContext(phone);
    // A page named "hold" waits between its HTML and its files until the test lets it go.
    await context.addInitScript(() => {
      if (window.name === 'hold') window.crewLoadGate = new Promise((r) => { window.crewRelease = r; });
    });
    const page = await context.newPage();
    watch(page, 'phone');

    await step('a first visit downloads each file once', async () => {
      served.length = 0;
      await page.goto(url);
      await until(page, 'the menu', menuShown);
      await offlineCopyReady(page, A);
      const full = served.filter((r) => r.status === 200);
      const paths = full.map((r) => r.path.split('?')[0]);
      const twice = paths.filter((p, i) => paths.indexOf(p) !== i);
      if (twice.length) throw new Error('downloaded twice: ' + [...new Set(twice)].join(', '));
      const total = served.reduce((n, r) => n + r.bytes, 0);
      const site = siteGzipBytes(siteA);
      log('     first visit: ' + (total / 1e6).toFixed(2) + ' MB on the wire for a site of ' + (site / 1e6).toFixed(2) +
          ' MB (' + (total / site).toFixed(3) + 'x), ' + served.length + ' responses');
      if (total > 1.1 * site) throw new Error('the first visit took ' + total + ' bytes, over 1.1x the site\'s ' + site);
      await shot(page, 'app-menu-dpr3');
    });

    await step('the menu at rest runs 20 frames a second and draws none, and still answers a tap', async () => {
      const count = () => page.evaluate(() => ({ logic: Module._crew_web_logic_frames(), drawn: Module._crew_web_drawn_frames(), t: performance.now() }));
      await page.waitForTimeout(2000);  // a second of the same picture puts the loop at rest
      const a = await count();
      await page.waitForTimeout(3000);
      const b = await count();
      const s = (b.t - a.t) / 1000;
      const logic = (b.logic - a.logic) / s;
      const drawn = (b.drawn - a.drawn) / s;
      log('     at rest: ' + logic.toFixed(1) + ' frames a second run, ' + drawn.toFixed(1) + ' drawn');
      if (logic < 12 || logic > 30) throw new Error('the menu at rest runs ' + logic.toFixed(1) + ' frames a second, not about 20');
      if (drawn > 1) throw new Error('the menu at rest draws ' + drawn.toFixed(1) + ' frames a second');
      await tap(page, 'SettingsPanelOpen');
      await until(page, 'the settings panel', (x) => visible(x, 'SoundCheck').length > 0);
      await tap(page, 'SettingsPanelClose');
      await until(page, 'the settings panel closed', (x) => visible(x, 'SoundCheck').length === 0);
    });

    await step('the install button shows while the browser offers installing, and asks it once', async () => {
      await tap(page, 'SettingsPanelOpen');
      let d = await until(page, 'the settings panel', (x) => visible(x, 'SoundCheck').length > 0);
      if (visible(d, 'InstallApp').length) throw new Error('an install button with no offer from the browser');
      const offer = () => page.evaluate(() => {
        const e = new Event('beforeinstallprompt', { cancelable: true });
        e.prompt = () => { window.crewPrompts = (window.crewPrompts || 0) + 1; };
        e.userChoice = new Promise((r) => { window.crewChoose = r; });
        window.dispatchEvent(e);
      });
      await offer();
      d = await until(page, 'the install button', (x) => visible(x, 'InstallApp').length === 1);
      const button = visible(d, 'InstallApp')[0].rect;
      const card = visible(d, 'SettingsPanelCard')[0].rect;
      if (Math.min(button[2], button[3]) < 88) throw new Error('the install button is ' + button[2] + 'x' + button[3]);
      if (button[0] < card[0] || button[1] < card[1] || button[0] + button[2] > card[0] + card[2] || button[1] + button[3] > card[1] + card[3])
        throw new Error('the install button ' + button + ' is outside its card ' + card);
      if (textOf(d, 'InstallAppText') !== 'Install the game') throw new Error('the button says ' + textOf(d, 'InstallAppText'));
      await shot(page, 'app-settings-install');
      await tap(page, 'InstallApp');
      await page.waitForFunction(() => window.crewPrompts === 1, null, { timeout: WAIT });
      await page.evaluate(() => window.crewChoose({ outcome: 'accepted', platform: 'web' }));
      await until(page, 'the button gone once installing was chosen', (x) => visible(x, 'InstallApp').length === 0);
      // A new offer brings it back; the game installed takes it away.
      await offer();
      await until(page, 'the install button again', (x) => visible(x, 'InstallApp').length === 1);
      await page.evaluate(() => window.dispatchEvent(new Event('appinstalled')));
      await until(page, 'the button gone once installed', (x) => visible(x, 'InstallApp').length === 0);
      if (await page.evaluate(() => window.crewPrompts) !== 1) throw new Error('the install dialog was asked for more than once');
      await tap(page, 'SettingsPanelClose');
    });

    await step('an unchanged rebuild keeps the offline copy and downloads nothing again', async () => {
      deploy(siteA);  // the same bytes, new file times
      served.length = 0;
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await page.reload();
      await until(page, 'the menu', menuShown);
      await offlineCopyReady(page, A);
      const names = await page.evaluate(() => caches.keys());
      if (names.length !== 1 || names[0] !== 'crew-arcade-' + A) throw new Error('caches after the rebuild: ' + names.join(', '));
      const full = served.filter((r) => r.status === 200 && r.bytes > 0).map((r) => r.path);
      if (full.some((p) => !p.startsWith('/sw.js'))) throw new Error('downloaded again: ' + full.join(', '));
    });

    await step('a new build arriving while an old page loads: the page runs only its own build', async () => {
      deploy(siteB);
      // The old page comes from the offline copy and waits before its files, while the new
      // build's worker installs and takes over.
      await page.evaluate(() => { window.name = 'hold'; });
      await page.reload({ waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => window.crewRelease && typeof BUILD === 'string', null, { timeout: WAIT });
      if (await page.evaluate(() => BUILD) !== A) throw new Error('the reload did not come from the offline copy');
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await page.waitForFunction(async (b) => {
        const reg = await navigator.serviceWorker.getRegistration();
        // Activated, not only activating: its activation (where a worker may drop caches) is over.
        return reg && reg.active && reg.active.state === 'activated' && !reg.installing && !reg.waiting &&
          (await caches.has('crew-arcade-' + b)) &&
          // and it is this page's worker now: the page's next requests go to it.
          navigator.serviceWorker.controller === reg.active &&
          new Promise((resolve) => {
            const ch = new MessageChannel();
            ch.port1.onmessage = (e) => resolve(e.data.build === b);
            reg.active.postMessage({ crew: 'build?' }, [ch.port2]);
          });
      }, B, { timeout: WAIT, polling: 200 });
      // The old page held a moment longer, as a slow phone would be: whatever the new worker
      // does to the old build's files has happened by then.
      await page.waitForTimeout(2000);
      await page.evaluate(() => { window.name = ''; window.crewRelease(); });
      await until(page, 'the old page\'s menu', menuShown);
      const ran = await page.evaluate(() => ({
        build: BUILD,
        marks: WebAssembly.Module.customSections(Module.crewWasmModule, 'crew-test-build').length,
      }));
      if (ran.build !== A) throw new Error('the page of build ' + A + ' could not load its own files and started again as ' + ran.build);
      if (ran.marks !== 0) throw new Error('the page of build ' + A + ' ran the wasm of build ' + B);
      await page.waitForSelector('#update.shown', { timeout: WAIT });
      const prompt = await page.textContent('#update');
      if (prompt !== 'New version — tap to restart') throw new Error('the prompt says ' + JSON.stringify(prompt));
      await shot(page, 'app-update-prompt');
    });

    await step('a tap on the prompt restarts into the new build, and the old copy goes', async () => {
      const box = await page.locator('#update').boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await page.waitForFunction((b) => typeof BUILD === 'string' && BUILD === b, B, { timeout: WAIT });
      await until(page, 'the new build\'s menu', menuShown);
      const marks = await page.evaluate(() => WebAssembly.Module.customSections(Module.crewWasmModule, 'crew-test-build').length);
      if (marks !== 1) throw new Error('the new page runs another build\'s wasm');
      if (await page.isVisible('#update')) throw new Error('the prompt stays on the new build');
      await page.waitForFunction(async (b) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === 'crew-arcade-' + b;
      }, B, { timeout: WAIT, polling: 200 });
    });

    await step('the next load of a waiting page shows the new build', async () => {
      // A second page of the first build, open while the site changes back; its next load
      // is the new one.
      deploy(siteA);
      const other = await context.newPage();
      watch(other, 'second tab');
      await other.goto(url);
      await until(other, 'the menu', menuShown);
      if (await other.evaluate(() => BUILD) !== B) throw new Error('the second tab did not start from the offline copy');
      await other.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await other.waitForSelector('#update.shown', { timeout: WAIT });
      await other.reload();
      await until(other, 'the menu', menuShown);
      if (await other.evaluate(() => BUILD) !== A) throw new Error('the next load still shows the old build');
      await other.close();
    });
    await context.close();

    await step('a phone held sideways shows "turn your phone" in the player\'s language and pauses the game', async () => {
      const ctx = await browser.newContext({ ...phone, viewport: { width: 915, height: 412 }, locale: 'es-ES' });
      const p = await ctx.newPage();
      watch(p, 'sideways');
      await p.goto(url);
      await p.waitForFunction(() => window.Module && Module.crewPrefsLoaded && Module._crew_web_dump && UTF8ToString(Module._crew_web_dump()) !== '',
                              null, { timeout: WAIT });
      await p.waitForSelector('#turn', { state: 'visible', timeout: WAIT });
      if (await p.textContent('#turn .main') !== 'Pon el teléfono en vertical') throw new Error('the screen says ' + await p.textContent('#turn .main'));
      await shot(p, 'app-sideways-es');
      const a = await dump(p);
      await p.waitForTimeout(500);
      const b = await dump(p);
      if (b.unscaledTime !== a.unscaledTime) throw new Error('the game runs on behind the "turn your phone" screen');
      await p.setViewportSize({ width: 412, height: 915 });
      await p.waitForSelector('#turn', { state: 'hidden', timeout: WAIT });
      const d = await until(p, 'the menu, upright', (x) => menuShown(x) && x.unscaledTime > b.unscaledTime);
      if (textOf(d, 'ModesPanelOpenText') !== 'JUGAR') throw new Error('the menu says ' + textOf(d, 'ModesPanelOpenText'));
      await ctx.close();
    });

    await step('code that is not this build\'s is refused before it runs, though it compiles while it downloads', async () => {
      // The page of build A (deployed now) is handed build B's wasm (valid code,
      // another digest) from the network, every time: it tries once more, then says so.
      const ctx = await browser.newContext({ ...phone, serviceWorkers: 'block' });
      const other = fs.readFileSync(path.join(siteB, 'crew-arcade.wasm'));  // build A is deployed
      let served = 0;
      await ctx.route('**/crew-arcade.wasm*', (route) => {
        served++;
        route.fulfill({ status: 200, contentType: 'application/wasm', body: other });
      });
      const p = await ctx.newPage();
      const loaded = [];
      p.on('console', (m) => { if (/could not be loaded/.test(m.text())) loaded.push(m.text()); });
      await p.goto(url);
      await p.waitForFunction(() => /could not load/.test((document.getElementById('status') || {}).textContent), null, { timeout: WAIT });
      const ran = await p.evaluate(() => ({ module: !!(window.Module && Module.crewWasmModule), frame: !!(window.Module && Module.crewFirstFrame) }));
      if (ran.module || ran.frame) throw new Error('the other build\'s code ran: ' + JSON.stringify(ran));
      if (served !== 2) throw new Error('the code was fetched ' + served + ' times (once, then once more after a reload)');
      if (!loaded.length || !/not the bytes of this build/.test(loaded[0])) throw new Error('the console said ' + JSON.stringify(loaded));
      await ctx.close();
    });

    await step('without IndexedDB the game starts and says once that progress will not be kept', async () => {
      const ctx = await browser.newContext(phone);
      await ctx.addInitScript(() => {
        Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
      });
      const p = await ctx.newPage();
      watch(p, 'no storage');
      const said = [];
      p.on('console', (m) => { if (/progress will not be kept/.test(m.text())) said.push(m.text()); });
      await p.goto(url);
      await until(p, 'the menu', menuShown);
      await p.waitForSelector('#storage.shown', { timeout: WAIT });
      const note = await p.textContent('#storage');
      if (note !== 'This browser gives the game no storage: progress will not be kept after the page closes')
        throw new Error('the note says ' + JSON.stringify(note));
      await shot(p, 'app-no-storage');
      // Preferences still work for the page's life.
      await tap(p, 'SettingsPanelOpen');
      await tap(p, 'DropDownValue');
      await tap(p, 'ESPAÑOL');
      await until(p, 'the menu in Spanish', (x) => x.prefs.LOCALIZATION_KEY === 'ESPAÑOL');
      await p.waitForTimeout(300);
      if (said.length !== 1) throw new Error('the console said it ' + said.length + ' times');
      await ctx.close();
    });

    await step('a full storage: the failed save is reported, tried again, and lands once there is room', async () => {
      const ctx = await browser.newContext(phone);
      const p = await ctx.newPage();
      watch(p, 'full storage');
      const warned = [];
      p.on('console', (m) => { if (/cannot write the browser storage/.test(m.text())) warned.push(m.text()); });
      // A storage with room for almost nothing, from the start.
      const cdp = await ctx.newCDPSession(p);
      const origin = new URL(url).origin;
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1000 });
      await p.goto(url);
      await until(p, 'the menu', menuShown);
      await tap(p, 'SettingsPanelOpen');
      await tap(p, 'DropDownValue');
      await tap(p, 'ESPAÑOL');
      await until(p, 'Spanish picked', (x) => x.prefs.LOCALIZATION_KEY === 'ESPAÑOL');
      await p.waitForFunction(() => Module.crewPrefsSync.failed > 0 && !Module.crewPrefsSync.busy, null, { timeout: WAIT });
      await p.waitForSelector('#storage.shown', { timeout: WAIT });
      const note = await p.textContent('#storage');
      // Said when the first save fails: in English, or in Spanish once it is picked.
      if (!/^(Progress could not be saved|No se pudo guardar el progreso)/.test(note)) throw new Error('the note says ' + JSON.stringify(note));
      await shot(p, 'app-storage-full');
      if (!warned.length) throw new Error('no console line about the failed save');
      // Room again: the next try lands without another change from the player.
      const before = await p.evaluate(() => Module.crewPrefsSync.done);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin });
      await p.waitForFunction((n) => Module.crewPrefsSync.done > n, before, { timeout: WAIT });
      await p.reload();
      const d = await until(p, 'the menu', menuShown);
      if (textOf(d, 'ModesPanelOpenText') !== 'JUGAR') throw new Error('after the reload the menu says ' + textOf(d, 'ModesPanelOpenText'));
      await ctx.close();
    });

    if (problems.length) throw new Error('the page reported errors: ' + problems.join(' / '));
  } catch (e) {
    failed = true;
    if (!/^(timed out|the |a |an |no |downloaded|caches|after)/.test(e.message)) log('FAIL ' + e.message);
  } finally {
    await browser.close().catch(() => {});
    srv.kill();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  console.log('browser app: ' + passed + ' passed, ' + (failed ? 1 : 0) + ' failed');
  process.exit(failed ? 1 : 0);
}

setTimeout(() => {
  log('FAIL: the browser app test took over 4 minutes');
  fs.rmSync(tmp, { recursive: true, force: true });
  process.exit(1);
}, 240000).unref();

main().catch((e) => {
  log('FAIL ' + e.message);
  fs.rmSync(tmp, { recursive: true, force: true });
  process.exit(1);
});
