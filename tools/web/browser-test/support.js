// What the browser tests share: the local server, the game's own description of its frame
// (the dump), waiting on it, and taps aimed at objects by name.
'use strict';
const { spawn } = require('child_process');
const path = require('path');

const WAIT = 30000;  // per wait; a healthy run takes a fraction of it

// Serves `site` on a free port; with `onLine`, every response's line ("served STATUS BYTES
// PATH") goes to it.
function startServer(site, onLine) {
  return new Promise((resolve, reject) => {
    const args = [path.join(__dirname, '..', 'serve.js'), site, '--port', '0'];
    if (onLine) args.push('--log');
    const srv = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    let url = null;
    srv.stdout.on('data', (d) => {
      out += d;
      let nl;
      while ((nl = out.indexOf('\n')) >= 0) {
        const line = out.slice(0, nl);
        out = out.slice(nl + 1);
        const m = line.match(/^serving (http:\/\/\S+)/);
        if (m && !url) {
          url = m[1];
          resolve({ srv, url });
        } else if (onLine && line.startsWith('served ')) {
          onLine(line);
        }
      }
    });
    srv.on('exit', (code) => reject(new Error('the server stopped (' + code + ')')));
  });
}

// The frame as the game describes it (scene, objects with their rectangles, texts, prefs).
async function dump(page) {
  const text = await page.evaluate(() => (window.Module && Module._crew_web_dump ? UTF8ToString(Module._crew_web_dump()) : ''));
  return text ? JSON.parse(text) : null;
}

function textOf(d, name) {
  const t = d && d.texts.find((x) => x.path === name || x.path.endsWith('/' + name));
  return t ? t.text : undefined;
}

// Polls the game until `test(dump)` holds; the message says what was awaited.
async function until(page, what, test, timeout = WAIT) {
  const end = Date.now() + timeout;
  let last = null;
  for (;;) {
    try {
      last = await dump(page);
      if (last && test(last)) return last;
    } catch (e) {
      // the page is loading: try again
    }
    if (Date.now() > end) {
      const texts = last ? last.texts.map((t) => t.text).join(' | ') : '(no game)';
      throw new Error('timed out waiting for ' + what + '; the screen shows: ' + texts);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

const visible = (d, name) => d.objects.filter((o) => o.active && o.rect && (o.name === name || o.path === name));

// Taps the middle of a visible object, named or given by path, as a finger on the canvas.
async function tap(page, name) {
  const d = await until(page, name + ' on screen', (x) => visible(x, name).length > 0);
  const hits = visible(d, name);
  if (hits.length > 1) throw new Error(name + ' names several objects: ' + hits.map((o) => o.path).join(', '));
  const [x, y, w, h] = hits[0].rect;
  const k = d.screen.referenceScale;
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, cssPerPixel: r.width / c.width };
  });
  await page.touchscreen.tap(box.left + (x + w / 2) * k * box.cssPerPixel, box.top + (y + h / 2) * k * box.cssPerPixel);
}

const menuShown = (x) => x.scene.name === 'MainMenu' && x.objects.some((o) => o.name === 'ModesPanelOpen' && o.rect);

// The command line every browser test takes: --site DIR [--chromium PATH] [--shots DIR].
function parseArgs(script) {
  const args = process.argv.slice(2);
  const opt = { site: null, chromium: 'chromium', shots: null };
  for (let i = 0; i < args.length; ++i) {
    const k = args[i].replace(/^--/, '');
    if (!(k in opt) || i + 1 >= args.length) {
      console.error('usage: node ' + script + '.js --site DIR [--chromium PATH] [--shots DIR]');
      process.exit(2);
    }
    opt[k] = args[++i];
  }
  if (!opt.site) {
    console.error(script + ': --site is required');
    process.exit(2);
  }
  return opt;
}

const launchArgs = ['--no-sandbox', '--enable-unsafe-swiftshader', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost'];

module.exports = { WAIT, startServer, dump, textOf, until, visible, tap, menuShown, launchArgs, parseArgs };
