// Serves the browser build on this machine: node tools/web/serve.js SITE_DIR [--port N]
// Files go out gzip-compressed when the browser accepts it (as a web host would send them),
// with the types browsers insist on (wasm, manifest). Only files under SITE_DIR are served.
// A request that names the copy it has (If-None-Match, If-Modified-Since) gets 304 when
// the file is unchanged. Prints "serving http://localhost:PORT/" once listening. --port 0
// takes any free port; a taken port moves on to the next one. --log prints a line for each
// response: "served STATUS BYTES PATH" (the body's bytes as sent).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const args = process.argv.slice(2);
let root = null;
let port = 8080;
let host = '127.0.0.1';
let logEach = false;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--port') port = Number(args[++i]);
  else if (args[i] === '--log') logEach = true;
  else if (args[i] === '--host') host = args[++i];
  else if (!root) root = args[i];
  else {
    console.error('serve.js: unknown argument ' + args[i]);
    process.exit(2);
  }
}
if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: node serve.js SITE_DIR [--port N] [--host ADDRESS]');
  process.exit(2);
}
root = fs.realpathSync(root);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
// PNG is compressed already.
const COMPRESS = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json', '.txt']);
const gzipped = new Map();  // path -> {mtimeMs, size, body}

function resolve(urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch (e) {
    return null;
  }
  if (rel.includes('\0')) return null;
  if (rel.endsWith('/')) rel += 'index.html';
  const full = path.resolve(root, '.' + path.posix.normalize('/' + rel));
  if (full !== root && !full.startsWith(root + path.sep)) return null;
  return full;
}

function send(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  res.end(text + '\n');
}

const server = http.createServer((req, res) => {
  if (logEach) {
    let bytes = 0;
    const write = res.write.bind(res);
    const end = res.end.bind(res);
    res.write = (chunk, ...rest) => {
      if (chunk && typeof chunk !== 'function') bytes += Buffer.byteLength(chunk);
      return write(chunk, ...rest);
    };
    res.end = (chunk, ...rest) => {
      if (chunk && typeof chunk !== 'function') bytes += Buffer.byteLength(chunk);
      return end(chunk, ...rest);
    };
    res.on('finish', () => console.log('served ' + res.statusCode + ' ' + bytes + ' ' + req.url));
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') return send(res, 405, 'method not allowed');
  const file = resolve(req.url || '/');
  if (!file) return send(res, 400, 'bad path');
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) return send(res, 404, 'not found');
    const ext = path.extname(file);
    const headers = {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      // Always asked again, so a new build shows at once; the service worker keeps the offline copy.
      'Cache-Control': 'no-cache',
      'Last-Modified': st.mtime.toUTCString(),
      'ETag': 'W/"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) + '"',
      'Vary': 'Accept-Encoding',
    };
    const tag = req.headers['if-none-match'];
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (tag ? tag.split(/\s*,\s*/).includes(headers.ETag) : !Number.isNaN(since) && Math.floor(st.mtimeMs / 1000) <= since / 1000) {
      res.writeHead(304, headers);
      return res.end();
    }
    const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (COMPRESS.has(ext) && wantsGzip) {
      const cached = gzipped.get(file);
      const finish = (body) => {
        headers['Content-Encoding'] = 'gzip';
        headers['Content-Length'] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
      };
      if (cached && cached.mtimeMs === st.mtimeMs && cached.size === st.size) return finish(cached.body);
      return fs.readFile(file, (rerr, data) => {
        if (rerr) return send(res, 500, 'cannot read');
        const body = zlib.gzipSync(data, { level: 9 });
        gzipped.set(file, { mtimeMs: st.mtimeMs, size: st.size, body });
        finish(body);
      });
    }
    headers['Content-Length'] = st.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(file).pipe(res);
  });
});

let tries = 0;
server.on('error', (e) => {
  if (e.code === 'EADDRINUSE' && port !== 0 && tries < 20) {
    ++tries;
    ++port;
    server.listen(port, host);
    return;
  }
  console.error('serve.js: ' + e.message);
  process.exit(1);
});
server.on('listening', () => {
  const p = server.address().port;
  const name = host === '127.0.0.1' || host === '::1' ? 'localhost' : host;
  console.log('serving http://' + name + ':' + p + '/');
});
server.listen(port, host);
