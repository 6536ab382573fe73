// Finishes the site that the link step wrote (run by tools/web/build.sh):
//   node site.js SITE_DIR PAGE_DIR
// - the file packager's random package id in crew-arcade.js becomes one made from the data
//   file's digest, so identical sources give byte-identical files;
// - the build's name is a digest of every file of the site and of the page's templates;
// - index.html gets the build's name and the digest of each file it loads;
// - sw.js gets the cache name and the list of files with their digests.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [site, page] = process.argv.slice(2);
if (!site || !page) {
  console.error('usage: node site.js SITE_DIR PAGE_DIR');
  process.exit(2);
}
const read = (f) => fs.readFileSync(path.join(site, f));
const sha256 = (buf) => crypto.createHash('sha256').update(buf).digest();
const integrity = (buf) => 'sha256-' + sha256(buf).toString('base64');

// The package id only names the package in an optional IndexedDB copy that this build
// does not use; a digest keeps its shape and makes it stable.
const scriptPath = path.join(site, 'crew-arcade.js');
const script = fs.readFileSync(scriptPath, 'utf8');
const h = sha256(read('crew-arcade.data')).toString('hex');
const uuid = [h.slice(0, 8), h.slice(8, 12), h.slice(12, 16), h.slice(16, 20), h.slice(20, 32)].join('-');
const fixed = script.replace(/"package_uuid":"[^"]*"/g, '"package_uuid":"' + uuid + '"');
if (!/"package_uuid":"/.test(script)) console.warn('site.js: no package id found in crew-arcade.js');
if (fixed !== script) fs.writeFileSync(scriptPath, fixed);

function walk(dir, rel = '') {
  const out = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    if (e.name.startsWith('.')) continue;
    const r = rel ? rel + '/' + e.name : e.name;
    if (e.isDirectory()) out.push(...walk(path.join(dir, e.name), r));
    else if (e.isFile() && r !== 'index.html' && r !== 'sw.js' && !r.endsWith('.gz')) out.push(r);
  }
  return out;
}
const files = walk(site).sort();
const digests = new Map(files.map((f) => [f, read(f)]));
const whole = crypto.createHash('sha256');
for (const f of files) whole.update(f + '\0').update(sha256(digests.get(f))).update('\0');
const indexTemplate = fs.readFileSync(path.join(page, 'index.html'), 'utf8');
const swTemplate = fs.readFileSync(path.join(page, 'sw.js'), 'utf8');
whole.update(indexTemplate).update('\0').update(swTemplate);
const build = whole.digest('hex').slice(0, 16);

// The files the page loads itself, asked for with the build's name.
const loaded = ['crew-arcade.js', 'crew-arcade.wasm', 'crew-arcade.data'];
const pageFiles = {};
for (const f of loaded) pageFiles[f] = integrity(digests.get(f));
const index = indexTemplate.replace('@CREW_BUILD@', build).replace('@CREW_FILES@', JSON.stringify(pageFiles));
const writeIfChanged = (f, text) => {
  const full = path.join(site, f);
  if (fs.existsSync(full) && fs.readFileSync(full, 'utf8') === text) return;
  fs.writeFileSync(full + '.tmp', text);
  fs.renameSync(full + '.tmp', full);
};
writeIfChanged('index.html', index);

const list = [{ url: './', integrity: integrity(Buffer.from(index)) }];
for (const f of files) list.push({ url: './' + f + (loaded.includes(f) ? '?v=' + build : ''), integrity: integrity(digests.get(f)) });
const sw = '// Made by tools/web/build.sh from tools/web/page/sw.js.\n' +
  'const BUILD = "' + build + '";\n' +
  'const CACHE = "crew-arcade-' + build + '";\n' +
  'const FILES = [\n' + list.map((e) => '  ' + JSON.stringify(e) + ',\n').join('') + '];\n' + swTemplate;
writeIfChanged('sw.js', sw);
console.log('web build: ' + build);
