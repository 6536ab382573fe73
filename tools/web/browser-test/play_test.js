// The browser build played as on a phone: Debian's Chromium, headless, with a 360x640 touch
// screen at two device pixels per CSS pixel. It serves the site, waits for the menu, turns
// the sound off and on, picks Spanish, plays the quiz to its result by taps on the canvas,
// reloads and finds Spanish kept, reloads with the network off and finds the game started
// from the offline copy, then damages the stored preferences and finds them moved aside and
// the game on its defaults. Every wait is on something the page shows or stores.
//
//   node play_test.js --site build/Web/site [--chromium PATH] [--shots DIR]
'use strict';
const path = require('path');
const fs = require('fs');
const { chromium } = require('playwright-core');
const { WAIT, startServer, dump, textOf, until, tap, menuShown, launchArgs, parseArgs } = require('./support');

const opt = parseArgs('play_test');

const log = (...a) => console.log('browser test:', ...a);
const steps = [];
let passed = 0;

// The quiz's right answers, question by question (buttons 1-4).
const KEY = [3, 2, 4, 4, 1, 3, 1, 2, 1, 4, 3, 1, 2, 2, 4];

async function step(name, fn) {
  const t0 = Date.now();
  try {
    await fn();
    ++passed;
    steps.push(name);
    log('ok   ' + name + ' (' + (Date.now() - t0) + ' ms)');
  } catch (e) {
    log('FAIL ' + name + ': ' + e.message);
    throw e;
  }
}

async function syncedPrefs(page) {
  // The preference file reaches the browser's storage after the frame that changed it.
  await page.waitForFunction(() => Module.crewPrefsSync && !Module.crewPrefsSync.busy && Module.crewPrefsSync.done > 0,
                             null, { timeout: WAIT });
}

async function main() {
  const { srv, url } = await startServer(opt.site);
  // Names other than localhost resolve to nothing: the links the game opens go nowhere.
  const browser = await chromium.launch({
    executablePath: opt.chromium,
    args: launchArgs,
  });
  let failed = false;
  try {
    const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true, locale: 'en-US' };
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => {
      if (process.env.CREW_WEB_CONSOLE) log('console: ' + m.text());
      if (m.type() === 'error') problems.push(m.text());
    });
    // Pictures to look at, once the screen's entrance animations have settled.
    const shot = async (name) => {
      if (!opt.shots) return;
      await page.waitForTimeout(400);
      await page.screenshot({ path: path.join(opt.shots, name + '.png') });
    };

    await step('the menu comes up in English (the device language)', async () => {
      await page.goto(url);
      const d = await until(page, 'the menu', menuShown);
      if (textOf(d, 'ModesPanelOpenText') !== 'PLAY') throw new Error('play button says ' + textOf(d, 'ModesPanelOpenText'));
      if (d.screen.width !== 720 || d.screen.height !== 1280) throw new Error('drawing at ' + d.screen.width + 'x' + d.screen.height + ', not 720x1280 device pixels');
      await shot('menu-en');
    });

    await step('the page is an installable web app', async () => {
      const cdp = await context.newCDPSession(page);
      const m = await cdp.send('Page.getAppManifest');
      if (m.errors.length) throw new Error('manifest: ' + m.errors.map((e) => e.message).join('; '));
      const manifest = JSON.parse(m.data);
      if (manifest.orientation !== 'portrait' || !manifest.theme_color) throw new Error('manifest: ' + m.data);
      for (const size of ['192x192', '512x512']) {
        const icon = manifest.icons.find((i) => i.sizes === size);
        if (!icon) throw new Error('no ' + size + ' icon');
        const r = await page.request.get(url + icon.src);
        if (r.status() !== 200 || r.headers()['content-type'] !== 'image/png') throw new Error(icon.src + ': ' + r.status());
      }
      await page.waitForFunction(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        return reg && reg.active;
      }, null, { timeout: WAIT, polling: 100 });
      // Chromium says what would stop it installing; a test profile is always "incognito".
      const inst = await cdp.send('Page.getInstallabilityErrors').catch(() => ({ installabilityErrors: [] }));
      const errors = inst.installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
      if (errors.length) throw new Error('not installable: ' + errors.map((e) => e.errorId).join(', '));
      await cdp.detach();
    });

    await step('a tap arrives once: the sound toggle goes off, then on', async () => {
      await tap(page, 'SettingsPanelOpen');
      await until(page, 'the settings panel', (x) => x.objects.some((o) => o.name === 'SoundCheck' && o.rect));
      await tap(page, 'SoundCheck');
      await until(page, 'sound off', (x) => x.listenerVolume === 0);
      // Browsers let sound start only from a gesture: the first taps have given one.
      await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
                                 null, { timeout: WAIT });
      await tap(page, 'SoundCheck');
      await until(page, 'sound on', (x) => x.listenerVolume === 1);
    });

    await step('Spanish picked in the settings, stored in the browser', async () => {
      await tap(page, 'DropDownValue');
      await tap(page, 'ESPAÑOL');
      await until(page, 'Spanish stored', (x) => x.prefs.LOCALIZATION_KEY === 'ESPAÑOL');
    });

    await step("the browser's back closes the settings panel and stays in the game", async () => {
      await page.goBack({ waitUntil: 'commit', timeout: WAIT }).catch(() => {});
      await until(page, 'the settings panel closed', (x) => menuShown(x) && !x.objects.some((o) => o.name === 'SoundCheck' && o.rect));
      const d = await until(page, 'the menu in Spanish', (x) => textOf(x, 'ModesPanelOpenText') === 'JUGAR');
      if (!page.url().startsWith(url)) throw new Error('the page left for ' + page.url());
      await shot('menu-es');
    });

    await step('a hidden page stops the game and its sound, and comes back', async () => {
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
        Object.defineProperty(document, 'hidden', { value: h, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', null, { timeout: WAIT });
      const a = await dump(page);
      // Frames keep coming from the browser; none of them may move the game on.
      await page.evaluate(() => new Promise((r) => { let n = 0; const f = () => (++n < 10 ? requestAnimationFrame(f) : r()); requestAnimationFrame(f); }));
      const b = await dump(page);
      if (b.unscaledTime !== a.unscaledTime || b.frame !== a.frame) throw new Error('the game ran on while hidden');
      await setHidden(false);
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: WAIT });
      await until(page, 'the game running again', (x) => x.frame > b.frame);
    });

    await step('a mouse click arrives once too (a desktop browser)', async () => {
      const desk = await browser.newContext({ viewport: { width: 540, height: 960 }, locale: 'en-US' });
      const p = await desk.newPage();
      await p.goto(url);
      await until(p, 'the menu', menuShown);
      const click = async (name) => {
        const d = await until(p, name + ' on screen', (x) => x.objects.some((o) => o.name === name && o.rect));
        const [x, y, w, h] = d.objects.find((o) => o.name === name && o.rect).rect;
        const box = await p.evaluate(() => {
          const c = document.getElementById('canvas');
          const r = c.getBoundingClientRect();
          return { left: r.left, top: r.top, k: r.width / c.width };
        });
        const k = d.screen.referenceScale * box.k;
        await p.mouse.click(box.left + (x + w / 2) * k, box.top + (y + h / 2) * k);
      };
      await click('SettingsPanelOpen');
      await click('SoundCheck');
      await until(p, 'sound off', (x) => x.listenerVolume === 0);
      await click('SoundCheck');
      await until(p, 'sound on', (x) => x.listenerVolume === 1);
      await desk.close();
    });

    await step('a wide desktop window keeps the 9:16 picture between black bars', async () => {
      // A desktop browser (no touch): a phone held sideways gets its own screen instead.
      const desk = await browser.newContext({ viewport: { width: 960, height: 540 }, deviceScaleFactor: 2, locale: 'en-US' });
      const p = await desk.newPage();
      await p.goto(url);
      const d = await until(p, 'the picture at the wide size', (x) => menuShown(x) && x.screen.height === 1080);
      const box = await p.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, width: r.width, height: r.height, turned: document.body.classList.contains('turned') };
      });
      if (box.turned) throw new Error('a desktop window shows the "turn your phone" screen');
      if (Math.abs(box.width - 540 * 9 / 16) > 1 || Math.abs(box.left - (960 - box.width) / 2) > 1)
        throw new Error('canvas at ' + JSON.stringify(box));
      if (Math.abs(d.screen.width - 2 * box.width) > 2) throw new Error('drawing ' + d.screen.width + ' px wide for ' + box.width + ' CSS px');
      if (opt.shots) await p.screenshot({ path: path.join(opt.shots, 'menu-wide.png') });
      await desk.close();
    });

    await step('every scene of the table starts in the browser', async () => {
      // A context of its own, so these starts touch nothing of the main page's storage.
      const own = await browser.newContext(phone);
      const p = await own.newPage();
      p.on('pageerror', (e) => problems.push('scene page: ' + e.message));
      for (let n = 0; n <= 12; ++n) {
        await p.goto(url + '?scene=' + n);
        const d = await until(p, 'scene ' + n, (x) => x.scene.index === n && x.frame > 2);
        if (opt.shots) {
          await p.waitForTimeout(600);
          await p.screenshot({ path: path.join(opt.shots, 'scene-' + String(n).padStart(2, '0') + '-' + d.scene.name + '.png') });
        }
      }
      await own.close();
    });

    await step('?record=1 keeps a recording that the settings panel downloads', async () => {
      const own = await browser.newContext({ ...phone, acceptDownloads: true });
      const p = await own.newPage();
      p.on('pageerror', (e) => problems.push('record page: ' + e.message));
      await p.goto(url + '?record=1');
      await until(p, 'the menu', menuShown);
      await tap(p, 'SettingsPanelOpen');
      const [download] = await Promise.all([p.waitForEvent('download', { timeout: WAIT }), tap(p, 'SaveRecording')]);
      const file = await download.path();
      const text = fs.readFileSync(file, 'utf8');
      if (!text.startsWith('# crew-arcade recording\n# seed ')) throw new Error('the download is no recording: ' + text.slice(0, 80));
      if (!/\n[0-9.]+ down [0-9.]+ [0-9.]+\n/.test(text)) throw new Error('the recording holds no tap');
      if (!/ frame [0-9.e-]+\n/.test(text)) throw new Error('the recording holds no frame');
      await own.close();
    });

    await step('the quiz played to its result by taps', async () => {
      await tap(page, 'ModesPanelOpen');
      await tap(page, 'TestMode');
      let d = await until(page, 'the quiz', (x) => x.scene.name === 'Quiz' && textOf(x, 'CountText') === '1/15');
      await shot('quiz-es');
      for (let q = 1; q <= 15; ++q) {
        await tap(page, 'Result' + KEY[q - 1] + 'Button');
        if (q < 15) d = await until(page, 'question ' + (q + 1), (x) => textOf(x, 'CountText') === (q + 1) + '/15');
      }
      d = await until(page, 'the result', (x) => (textOf(x, 'QuestionTextEdit') || '').startsWith('¡LA PRUEBA TERMINÓ!'));
      const result = textOf(d, 'QuestionTextEdit');
      if (!result.includes('15 DE 15')) throw new Error('result reads ' + JSON.stringify(result));
      // The interstitial that the end of the quiz asks for, closed as a player would.
      if (d.objects.some((o) => o.name === 'AdClose' && o.rect)) {
        await shot('quiz-ad');
        await tap(page, 'AdClose');
        d = await until(page, 'the advertisement closed', (x) => !x.objects.some((o) => o.name === 'AdClose' && o.rect));
      }
      // Since the quiz's scene loaded: its start's click and one for each answer.
      const sinceLoad = d.events.slice(d.events.map((e) => e.kind).lastIndexOf('scene') + 1);
      const clicks = sinceLoad.filter((e) => e.kind === 'sound' && e.clip === 'click').length;
      if (clicks !== 1 + 15) throw new Error('the start and 15 answers made ' + clicks + ' clicks, not 16: taps arrive twice or get lost');
      await shot('quiz-result-es');
    });

    await step('a reload finds Spanish kept (read by the page while the game downloads)', async () => {
      await syncedPrefs(page);
      await page.reload();
      const d = await until(page, 'the menu', menuShown);
      if (textOf(d, 'ModesPanelOpenText') !== 'JUGAR') throw new Error('after a reload the play button says ' + textOf(d, 'ModesPanelOpenText'));
      // The stored entries came from the page's own early read, not a second one.
      const read = await page.evaluate(() => ({
        page: performance.getEntriesByName('crew: storage read by the page').length,
        entries: Module.crewPrefsOpening && Module.crewPrefsOpening.entries ? Module.crewPrefsOpening.entries.length : -1,
      }));
      if (read.page !== 1 || read.entries < 1) throw new Error('the page did not read the stored preferences: ' + JSON.stringify(read));
    });

    await step('with the network off, a reload starts the game from the offline copy', async () => {
      // Every file cached by the service worker before the network goes.
      await page.waitForFunction(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        if (!reg || !reg.active) return false;
        const names = await caches.keys();
        for (const n of names) {
          const keys = await (await caches.open(n)).keys();
          if (keys.some((k) => k.url.endsWith('.wasm')) && keys.some((k) => k.url.endsWith('.data'))) return true;
        }
        return false;
      }, null, { timeout: WAIT, polling: 100 });
      srv.kill();
      await context.setOffline(true);
      const fromWorker = [];
      const onResponse = (r) => fromWorker.push([r.url(), r.fromServiceWorker()]);
      page.on('response', onResponse);
      await page.reload();
      const d = await until(page, 'the menu offline', menuShown);
      page.off('response', onResponse);
      if (textOf(d, 'ModesPanelOpenText') !== 'JUGAR') throw new Error('offline the play button says ' + textOf(d, 'ModesPanelOpenText'));
      for (const f of ['crew-arcade.js', 'crew-arcade.wasm', 'crew-arcade.data']) {
        const r = fromWorker.find(([u]) => u.split('?')[0].endsWith('/' + f));
        if (!r) throw new Error(f + ' was not loaded');
        if (!r[1]) throw new Error(f + ' did not come from the offline copy');
      }
    });

    // A file cut short, as a crash in the middle of a write would leave it.
    const damage = (names) => page.evaluate((names) => new Promise((resolve, reject) => {
      for (const n of names) Module.FS.writeFile(Module.crewPrefsDir + '/' + n, '{"format": "crew-prefs", "values": {"LOCALIZ');
      Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
    }), names);
    const keptAside = async () => {
      await syncedPrefs(page);
      const files = await page.evaluate(() => Module.FS.readdir(Module.crewPrefsDir));
      if (!files.some((f) => f.startsWith('prefs.json.corrupt-'))) throw new Error('no damaged file kept: ' + files.join(', '));
    };

    await step('a damaged preference file is moved aside and the last good copy keeps Spanish', async () => {
      await damage(['prefs.json']);
      await page.reload();
      const d = await until(page, 'the menu', menuShown);
      if (textOf(d, 'ModesPanelOpenText') !== 'JUGAR') throw new Error('after damage the play button says ' + textOf(d, 'ModesPanelOpenText'));
      await keptAside();
    });

    await step('with the last good copy damaged too, the game starts from its defaults', async () => {
      await damage(['prefs.json', 'prefs.json.bak']);
      await page.reload();
      const d = await until(page, 'the menu', menuShown);
      if (textOf(d, 'ModesPanelOpenText') !== 'PLAY') throw new Error('after damage the play button says ' + textOf(d, 'ModesPanelOpenText'));
      await keptAside();
    });

    await step('a link opens in a new tab, cut off from the game', async () => {
      await until(page, 'the menu', menuShown);
      const popup = context.waitForEvent('page', { timeout: WAIT });
      await tap(page, 'YouTube');
      const tab = await popup;
      const d = await until(page, 'the link recorded', (x) => x.events.some((e) => e.kind === 'url'));
      const opened = d.events.filter((e) => e.kind === 'url').map((e) => e.url);
      if (opened.length !== 1 || !opened[0].startsWith('https://')) throw new Error('links opened: ' + opened.join(', '));
      if (await tab.evaluate(() => window.opener !== null)) throw new Error('the new tab can reach the game');
      if (!page.url().startsWith(url)) throw new Error('the game page left for ' + page.url());
      await tab.close();
    });

    await step('back on the menu leaves the game for the page before it', async () => {
      const before = url + 'LICENSE-DejaVu.txt';
      await page.goto(before);
      await page.goto(url);
      await until(page, 'the menu', menuShown);
      await tap(page, 'SettingsPanelOpen');  // a first touch, and a panel that Back closes first
      await until(page, 'the settings panel', (x) => x.objects.some((o) => o.name === 'SoundCheck' && o.rect));
      await page.goBack({ waitUntil: 'commit', timeout: WAIT }).catch(() => {});
      await until(page, 'the settings panel closed', (x) => !x.objects.some((o) => o.name === 'SoundCheck' && o.rect));
      await page.goBack({ waitUntil: 'commit', timeout: WAIT }).catch(() => {});
      await page.waitForURL(before, { timeout: WAIT, waitUntil: 'commit' });
    });

    if (problems.length) throw new Error('the page reported errors: ' + problems.join(' / '));
  } catch (e) {
    failed = true;
  } finally {
    await browser.close().catch(() => {});
    srv.kill();
  }
  console.log('browser: ' + passed + ' passed, ' + (failed ? 1 : 0) + ' failed');
  process.exit(failed ? 1 : 0);
}

// A hung browser must not hang the test run.
setTimeout(() => {
  log('FAIL: the browser test took over 4 minutes');
  process.exit(1);
}, 240000).unref();

main().catch((e) => {
  log('FAIL ' + e.message);
  process.exit(1);
});
