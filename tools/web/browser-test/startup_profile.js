// Where a first visit's time goes: each start-up stage of the page ("crew: ..." marks) and
// of the game (--profile-startup), over fresh phone contexts.
//   node startup_profile.js --site DIR --chromium PATH [--runs N]
'use strict';
const { chromium } = require('playwright-core');
const { startServer, launchArgs } = require('./support');

const args = process.argv.slice(2);
const opt = { site: null, chromium: 'chromium', runs: '5' };
for (let i = 0; i < args.length; i += 2) opt[args[i].replace(/^--/, '')] = args[i + 1];

(async () => {
  const server = await startServer(opt.site);
  const browser = await chromium.launch({ executablePath: opt.chromium, args: launchArgs });
  try {
    for (let i = 0; i < Number(opt.runs); ++i) {
      const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3,
                                                  hasTouch: true, isMobile: true, locale: 'en-US' });
      const page = await context.newPage();
      const game = [];
      page.on('console', (m) => { if (/^(stage|.*\s-?\d+\.\d\s+-?\d+\.\d\s)/.test(m.text())) game.push(m.text()); });
      await page.goto(server.url + '?profile=1');
      await page.waitForFunction(() => window.Module && Module.crewFirstFrame, null, { timeout: 30000 });
      await page.waitForTimeout(300);
      const marks = await page.evaluate(() => {
        const nav = performance.getEntriesByType('navigation')[0];
        const out = [['page html loaded', nav.responseEnd], ['dom ready', nav.domContentLoadedEventEnd]];
        for (const r of performance.getEntriesByType('resource'))
          out.push(['fetched ' + r.name.replace(/^.*\//, '').replace(/\?.*/, ''), r.responseEnd]);
        for (const m of performance.getEntriesByType('mark')) out.push([m.name, m.startTime]);
        if (!performance.getEntriesByName('crew: first frame').length) out.push(['first frame (Module.crewFirstFrame)', Module.crewFirstFrame]);
        return out.sort((a, b) => a[1] - b[1]);
      });
      console.log('run ' + (i + 1) + ':');
      for (const [what, at] of marks) console.log('  ' + at.toFixed(0).padStart(6) + ' ms  ' + what);
      console.log('  game: ' + game.slice(1).map((l) => l.replace(/\s+\S+\s+\S+\s+\S+\s*$/, '').replace(/\s+(\S+)$/, ' $1')).join(' | '));
      await context.close();
    }
  } finally {
    await browser.close();
    server.srv.kill();
  }
})().catch((e) => { console.error(e); process.exit(1); });
