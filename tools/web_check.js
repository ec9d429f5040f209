'use strict';
// Small helpers of the web tests: the page served from loopback, headless
// Chromium driven over its DevTools pipe, and PNG pictures read back.

const {spawn} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 at a free port; resolves to {server, url}.
function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) { /* next */ }
    }
  }
  return null;
}

// Headless Chromium with the DevTools protocol on fds 3 and 4.
class Browser {
  constructor(binary, width, height) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvel-chromium-'));
    const flags = [
      '--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      `--window-size=${width},${height}`, `--user-data-dir=${this.profile}`, '--remote-debugging-pipe',
    ];
    // Chromium's sandbox refuses to run as root; as anyone else it stays on.
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    this.proc = spawn(binary, flags.concat(['about:blank']), {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    this.proc.stderr.on('data', () => {});
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.tabs = [];
    let buffered = '';
    this.proc.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const msg = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        if (msg.id && this.waiting.has(msg.id)) {
          const {resolve, reject} = this.waiting.get(msg.id);
          this.waiting.delete(msg.id);
          if (msg.error) reject(new Error(msg.error.message));
          else resolve(msg.result);
        } else if (msg.method) {
          for (const l of this.listeners) l(msg);
        }
      }
    });
    this.exited = new Promise((resolve) => this.proc.once('exit', resolve));
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const msg = {id, method, params};
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject});
      this.proc.stdio[3].write(JSON.stringify(msg) + '\0');
    });
  }

  // A new tab on `url`: resolves to a Tab once its session is attached.
  async open(url) {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const tab = new Tab(this, targetId, sessionId);
    this.tabs.push(tab);
    await tab.call('Runtime.enable');
    await tab.call('Page.enable');
    if (url) await tab.navigate(url);
    return tab;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
    } catch (e) { /* already gone */ }
    await Promise.race([this.exited, new Promise((r) => setTimeout(r, 3000))]);
    if (this.proc.exitCode === null) this.proc.kill('SIGKILL');
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

class Tab {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.lines = [];
    this.errors = [];
    browser.listeners.push((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        const text = msg.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.lines.push(text);
        if (process.env.ZORVEL_WEB_VERBOSE) console.log('  page: ' + text.slice(0, 300));
      } else if (msg.method === 'Runtime.exceptionThrown') {
        this.errors.push(msg.params.exceptionDetails.exception
          ? msg.params.exceptionDetails.exception.description : msg.params.exceptionDetails.text);
      }
    });
  }

  call(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async navigate(url) { await this.call('Page.navigate', {url}); }

  async reload() {
    this.lines = [];
    await this.call('Page.reload', {ignoreCache: true});
  }

  async eval(expression) {
    const r = await this.call('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Polls `expression` until it is truthy; throws after `seconds`.
  async until(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      let v;
      try {
        v = await this.eval(expression);
      } catch (e) { v = undefined; }
      if (v) return v;
      if (this.errors.length) throw new Error(`${what}: the page threw: ${this.errors[0]}`);
      if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  async screenshot() {
    const {data} = await this.call('Page.captureScreenshot', {format: 'png'});
    return decodePng(Buffer.from(data, 'base64'));
  }

  async close() { await this.browser.send('Target.closeTarget', {targetId: this.targetId}); }
}

// 8-bit RGB or RGBA PNG, not interlaced, to {width, height, rgb}.
function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace) throw new Error('unsupported PNG');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    } else if (type === 'IEND') {
      break;
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = line[x * channels + k];
    prev = line;
  }
  return {width, height, rgb: out};
}

// Share of the picture's pixels within `tolerance` (per channel) of `hex`.
function shareNear(img, hex, tolerance) {
  const r = (hex >> 16) & 255, g = (hex >> 8) & 255, b = hex & 255;
  let n = 0;
  for (let i = 0; i < img.rgb.length; i += 3)
    if (Math.abs(img.rgb[i] - r) <= tolerance && Math.abs(img.rgb[i + 1] - g) <= tolerance &&
        Math.abs(img.rgb[i + 2] - b) <= tolerance) ++n;
  return n / (img.width * img.height);
}

// Pixels that sit strictly between two clearly different neighbours, on
// every channel that differs: the partly covered pixels of a smoothed edge.
// A hard-edged drawing has none (each pixel takes one side's colour).
function blendedEdgePixels(img) {
  let n = 0;
  const at = (x, y, k) => img.rgb[(y * img.width + x) * 3 + k];
  for (let y = 0; y < img.height; ++y) {
    for (let x = 1; x + 1 < img.width; ++x) {
      let contrast = 0, between = true;
      for (let k = 0; k < 3; ++k) {
        const a = at(x - 1, y, k), m = at(x, y, k), c = at(x + 1, y, k);
        contrast += Math.abs(a - c);
        if (Math.abs(a - c) >= 24 && !(m > Math.min(a, c) + 4 && m < Math.max(a, c) - 4)) between = false;
      }
      if (contrast >= 90 && between) ++n;
    }
  }
  return n;
}

module.exports = {serve, findChromium, Browser, decodePng, shareNear, blendedEdgePixels};
