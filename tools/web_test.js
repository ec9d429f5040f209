'use strict';
// The web build's tests (tools/web_test.sh runs them):
// 1. the node build's seeded headless rounds print exactly what the native
//    binary prints for the same seeds, and the web's own floating-point
//    conversions keep the standard's rules;
// 2. in headless Chromium, the page served from loopback plays a script from
//    the loading screen through a round to the game-over dialog; its pictures
//    of the loading screen, the menu and the round show the game's colours
//    and smoothed edges; the canvas fills the tab at the pixel ratio and
//    follows a resize; a reload keeps the coins and the best score; a second
//    tab is told another one plays and starts only when that one closes.
// With --bench: the page's transfer, its first frame and a round's frame cost.
//
// Usage: node tools/web_test.js BUILD_WEB_DIR NATIVE_BINARY [--bench]

const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const w = require('./web_check');

const [webDir, nativeBinary] = process.argv.slice(2);
const bench = process.argv.includes('--bench');
const root = path.resolve(__dirname, '..');
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

function tmpDir(tag) { return fs.mkdtempSync(path.join(os.tmpdir(), `zorvel-web-${tag}-`)); }

// --- 1. the same seeded rounds under node as natively ---------------------------

function headlessSameAsNative() {
  for (const seed of ['1', '7']) {
    const run = (cmd, args) => {
      const dir = tmpDir('seed');
      try {
        return execFileSync(cmd, args.concat(['--headless', '--seed', seed, '--data-dir', dir]), {
          env: {...process.env, ZORVEL_ASSET_DIR: path.join(root, 'assets')}, encoding: 'utf8', timeout: 300000,
        });
      } finally {
        fs.rmSync(dir, {recursive: true, force: true});
      }
    };
    const native = run(nativeBinary, []);
    const web = run(process.execPath, ['--no-experimental-fetch', path.join(webDir, 'zorvel_node.js')]);
    if (!check(native === web && native.length > 0, `seed ${seed}: the wasm build prints what the native binary prints`)) {
      console.log('  the engine is not deterministic across the two builds here:');
      console.log('  native:\n' + native.replace(/^/gm, '    '));
      console.log('  wasm:\n' + web.replace(/^/gm, '    '));
    }
  }
}

// The web's own floating-point conversions, against the standard's rules.
function compatCheck() {
  let out, ok = true;
  try {
    out = execFileSync(process.execPath, ['--no-experimental-fetch', path.join(webDir, 'compat_check.js')], {encoding: 'utf8'});
  } catch (e) {
    out = (e.stdout || '') + (e.stderr || '');
    ok = false;
  }
  if (!check(ok, 'the web\'s floating-point from_chars and to_chars keep the standard\'s rules'))
    console.log(out.replace(/^/gm, '  '));
}

// --- 2. the page in headless Chromium --------------------------------------------

// Plays from the loading screen through one round to the game-over dialog.
// The coins and the best score are set first, so the reload has something
// to keep that a fresh save would not have.
const kRoundScript = [
  'wait 0.5', 'screenshot /tmp/loading.png',
  // The tap on the loading screen's button asks for an interstitial; the back key closes it.
  'until NastaviDugme 30', 'click NastaviDugme', 'wait 0.5', 'key Escape',
  'set int pomoci 1234', 'set int score 56',
  'until StartDugme 10', 'wait 1', 'screenshot /tmp/menu.png',
  'click StartDugme', 'wait 1', 'tap 270 480', 'wait 0.5',
  'tap 270 480', 'frames 10', 'tap 270 480', 'frames 10', 'tap 270 480', 'frames 5',
  'screenshot /tmp/round.png',
  'until RestartDugme 30', 'wait 0.5', 'dump',
].join('\n');
const kDumpScript = 'wait 0.3\ndump\nquit';

function pageUrl(base, script) { return `${base}index.html?script=${encodeURIComponent(script)}&seed=1`; }

async function readPicture(tab, file) {
  const b64 = await tab.eval(`(function () {
    var d = FS.readFile(${JSON.stringify(file)}), s = '';
    for (var i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s);
  })()`);
  return w.decodePng(Buffer.from(b64, 'base64'));
}

function lastDump(tab) {
  for (let i = tab.lines.length - 1; i >= 0; --i) {
    if (!tab.lines[i].startsWith('{')) continue;
    try {
      const j = JSON.parse(tab.lines[i]);
      if (j.store) return j;
    } catch (e) { /* not a dump */ }
  }
  return null;
}

async function scriptEnds(tab, seconds, what) {
  const code = await tab.until('Module.zorvelExitCode !== undefined && String(Module.zorvelExitCode)', seconds, what);
  return Number(code);
}

// What each picture must show, from the game's looks: the loading screen's
// sea (deep 0b2a45 to shallow 2386b8) and sand (e8d3a0); the main scene's
// first background (0e3558), behind the menu and the round.
const kPictures = [
  {file: '/tmp/loading.png', name: 'loading screen', colours: [[0xe8d3a0, 24, 0.01]], sea: 0.3},
  {file: '/tmp/menu.png', name: 'menu', colours: [[0x0e3558, 12, 0.2]]},
  {file: '/tmp/round.png', name: 'round', colours: [[0x0e3558, 12, 0.3]]},
];

function seaShare(img) {
  let n = 0;
  for (let i = 0; i < img.rgb.length; i += 3) if (img.rgb[i + 2] > img.rgb[i] + 40 && img.rgb[i + 2] > 60) ++n;
  return n / (img.width * img.height);
}

async function pageTests(browser, base) {
  const tab = await browser.open(pageUrl(base, kRoundScript));
  const code = await scriptEnds(tab, 120, 'the round script');
  check(code === 0, `the page plays from the loading screen through a round to the game-over dialog (exit ${code})`);
  check(tab.errors.length === 0, 'the page threw nothing' + (tab.errors.length ? ': ' + tab.errors[0] : ''));
  const played = lastDump(tab);
  check(played && played.flags && played.flags['KontrolaRibe.KrajIgre'] === true, 'the round ended');

  for (const p of kPictures) {
    const img = await readPicture(tab, p.file);
    for (const [hex, tol, share] of p.colours) {
      const s = w.shareNear(img, hex, tol);
      check(s >= share, `${p.name}: ${(s * 100).toFixed(1)} % of the picture is ${hex.toString(16).padStart(6, "0")} (at least ${share * 100} %)`);
    }
    if (p.sea) {
      const s = seaShare(img);
      check(s >= p.sea, `${p.name}: ${(s * 100).toFixed(1)} % is sea blue (at least ${p.sea * 100} %)`);
    }
    const edges = w.blendedEdgePixels(img);
    check(edges >= 200, `${p.name}: ${edges} partly covered edge pixels (smoothed edges, at least 200)`);
  }

  // The canvas fills the tab at the device's pixel ratio and follows a resize.
  const size = async () => tab.eval('[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight, devicePixelRatio]');
  let [cw, ch, iw, ih, dpr] = await size();
  check(cw === Math.round(iw * dpr) && ch === Math.round(ih * dpr), `the canvas is ${cw}x${ch} for a ${iw}x${ih} tab at ratio ${dpr}`);
  // Turned to landscape while it plays: the page's own resize, at ratio 2.
  await tab.navigate(pageUrl(base, 'until NastaviDugme 30\nwait 0.5\nscreenshot /tmp/wide.png\nwait 0.5\nquit'));
  await tab.until('window.zorvelRunning && Module.zorvelFirstFrameMs', 60, 'the page to play again');
  await tab.call('Emulation.setDeviceMetricsOverride', {width: 800, height: 450, deviceScaleFactor: 2, mobile: false});
  await scriptEnds(tab, 90, 'the turned tab');
  [cw, ch, iw, ih, dpr] = await size();
  check(cw === 1600 && ch === 900 && iw === 800 && ih === 450 && dpr === 2,
    `turned to 800x450 at ratio 2, the canvas draws ${cw}x${ch} pixels`);
  const wide = await readPicture(tab, '/tmp/wide.png');
  check(wide.width === 1600 && wide.height === 900, `the game draws the whole turned canvas (${wide.width}x${wide.height})`);
  await tab.call('Emulation.clearDeviceMetricsOverride');

  // The duel with two players: two fingers down at once, one on each half,
  // reach both touch areas (the second player's says "Klik dole igrac 2").
  await tab.navigate(pageUrl(base, ['until NastaviDugme 30', 'click NastaviDugme', 'wait 0.5', 'key Escape',
    'until StartDugme 10', 'set int protivnikCPU 0', 'wait 0.5', 'click DuelDugme', 'until Igrac2Dugmme 10',
    'wait 1', 'dump', 'wait 2', 'dump', 'quit'].join('\n')));
  await tab.until('window.zorvelRunning', 60, 'the duel page');
  const dumps = () => tab.lines.filter((l) => l.startsWith('{') && l.includes('"store"')).length;
  const firstDump = dumps();
  const end = Date.now() + 60000;
  while (dumps() === firstDump && Date.now() < end) await new Promise((r) => setTimeout(r, 20));
  const [vw, vh] = await tab.eval('[innerWidth, innerHeight]');
  const fingers = [{x: vw / 2, y: vh * 0.85, id: 1}, {x: vw / 2, y: vh * 0.15, id: 2}];
  await tab.call('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers});
  await new Promise((r) => setTimeout(r, 100));
  await tab.call('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await scriptEnds(tab, 60, 'the duel script');
  const duel = lastDump(tab);
  const secondFlapped = tab.lines.some((l) => l.includes('Klik dole igrac 2'));
  check(secondFlapped && duel && duel.flags['PocetniDijalog.duel'] === true,
    'two fingers at once in a duel reach both players\' touch areas');

  // At a keyboard, Space flaps: the flap's sound (9) follows the key.
  await tab.navigate(pageUrl(base, ['until NastaviDugme 30', 'click NastaviDugme', 'wait 0.5', 'key Escape',
    'until StartDugme 10', 'wait 0.5', 'send SveRibe PodesiPrviPut', 'wait 0.3', 'dump', 'wait 1.5', 'dump', 'quit'].join('\n')));
  await tab.until('window.zorvelRunning', 60, 'the keyboard page');
  const dumpCount = () => tab.lines.filter((l) => l.startsWith('{') && l.includes('"store"')).length;
  const atStart = dumpCount();
  const keyWait = Date.now() + 60000;
  while (dumpCount() === atStart && Date.now() < keyWait) await new Promise((r) => setTimeout(r, 10));
  for (const type of ['keyDown', 'keyUp'])
    await tab.call('Input.dispatchKeyEvent', {type, key: ' ', code: 'Space', windowsVirtualKeyCode: 32, nativeVirtualKeyCode: 32});
  await scriptEnds(tab, 60, 'the keyboard script');
  const keyed = lastDump(tab);
  check(keyed && keyed.sounds.includes(9), `Space flaps in a round (sounds after the key: ${keyed && JSON.stringify(keyed.sounds)})`);

  // The privacy button's link goes to a new tab of its own, with no way back
  // to the page. The tab is recorded, not opened: the tests reach nothing but
  // loopback.
  await tab.navigate(pageUrl(base, ['until NastaviDugme 30', 'click NastaviDugme', 'wait 0.5', 'key Escape',
    'until StartDugme 10', 'wait 1', 'click PrivacyDugme', 'wait 1.5', 'dump', 'quit'].join('\n')));
  await tab.until('window.zorvelRunning', 60, 'the link page');
  await tab.eval('window.open = function (u, t, f) { (window.zorvelOpened = window.zorvelOpened || []).push([u, t, f]); return null; }; true');
  await scriptEnds(tab, 60, 'the link script');
  const asked = (lastDump(tab) || {links: []}).links;
  const tabs = await tab.eval('window.zorvelOpened || []');
  check(asked.length === 1 && /^https:/.test(asked[0]) && tabs.length === 1 && tabs[0][0] === asked[0] &&
    tabs[0][1] === '_blank' && /noopener/.test(tabs[0][2]),
    `the privacy link opens in a new tab without a way back (${JSON.stringify(tabs)})`);

  // A hidden tab runs no frames (the game is paused) and plays on once shown.
  await tab.navigate(pageUrl(base, 'wait 3\nquit'));
  await tab.until('window.zorvelRunning && Module.zorvelFrameMs.length > 10', 60, 'the page to play');
  const show = (visible) => tab.eval(`Object.defineProperty(document, 'visibilityState',
      {configurable: true, get: function () { return '${visible ? 'visible' : 'hidden'}'; }});
    document.dispatchEvent(new Event('visibilitychange'));
    Module.zorvelFrameMs.length`);
  // Sound waits for the first tap, as browsers require, and starts with it.
  const audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
  const silent = await tab.eval(audio);
  for (const type of ['mousePressed', 'mouseReleased'])
    await tab.call('Input.dispatchMouseEvent', {type, x: 5, y: 5, button: 'left', clickCount: 1});
  const heard = await tab.until(`(${audio}) === 'running' && 'running'`, 5, 'the sound after a tap').catch(() => 'not running');
  check(silent === 'suspended' && heard === 'running', `sound is ${silent} before the first tap and ${heard} after it`);

  const before = await show(false);
  await new Promise((r) => setTimeout(r, 1500));
  const during = await tab.eval('Module.zorvelFrameMs.length');
  const endedHidden = await tab.eval('Module.zorvelExitCode !== undefined');
  check(during === before && !endedHidden, `a hidden tab runs no frames (${during - before} ran in 1.5 s)`);
  await show(true);
  check(await scriptEnds(tab, 30, 'the tab shown again') === 0, 'shown again, the game plays on to the end of its script');

  // A reload keeps what the round saved.
  await tab.until('Module.zorvelSaved && Module.zorvelSaved()', 10, 'the save');
  await tab.navigate(pageUrl(base, kDumpScript));
  await scriptEnds(tab, 60, 'the dump after the reload');
  const after = lastDump(tab);
  const coins = played && played.store.pomoci, best = played && played.store.score;
  check(coins >= 1234 && best >= 56, `the round saved ${coins} coins and a best score of ${best}`);
  check(after && after.store.pomoci === coins && after.store.score === best,
    `after a reload: ${after && after.store.pomoci} coins, best ${after && after.store.score}`);

  const syncFailures = tab.lines.filter((l) => /saved state could not be/.test(l));
  check(syncFailures.length === 0, 'every copy of the save to IndexedDB succeeded' + (syncFailures.length ? ': ' + syncFailures[0] : ''));

  // A second tab waits, saying another one plays, and starts once that one closes.
  const second = await browser.open(`${base}index.html`);
  await new Promise((r) => setTimeout(r, 1500));
  const note = await second.eval("document.getElementById('note').textContent");
  const running = await second.eval('!!window.zorvelRunning');
  check(/another tab/.test(note) && !running, `a second tab is told "${note}" and does not start`);
  await tab.close();
  await second.until('window.zorvelRunning', 30, 'the second tab once the first closed');
  check(true, 'the second tab starts once the first one is closed');
  await second.close();
}

// --- the benchmark ------------------------------------------------------------------

function gzipped(file) { return zlib.gzipSync(fs.readFileSync(file), {level: 9}).length; }

// The native frame benchmark's median frame CPU (ms), or null without one.
function nativeFrameCost() {
  const bench = path.join(path.dirname(nativeBinary), 'frame_bench');
  if (!fs.existsSync(bench)) {
    console.log(`  no ${bench}: the browser's frame cost is not compared with the native one`);
    return null;
  }
  const out = execFileSync(bench, {encoding: 'utf8', timeout: 300000});
  const m = out.match(/frame CPU \(ms[^)]*\): median ([0-9.]+)/);
  if (m) console.log('  native: ' + out.split('\n')[0]);
  return m ? Number(m[1]) : null;
}
let nativeFrameMs = null;

async function benchmark(browser, base) {
  nativeFrameMs = nativeFrameCost();
  const files = ['zorvel.wasm', 'zorvel.data', 'zorvel.js', 'index.html'];
  let total = 0;
  for (const f of files) {
    const n = gzipped(path.join(webDir, f));
    total += n;
    console.log(`  ${f}: ${(fs.statSync(path.join(webDir, f)).size / 1e6).toFixed(2)} MB, ${(n / 1e6).toFixed(2)} MB gzipped`);
  }
  check(total <= 4e6, `transfer ${(total / 1e6).toFixed(2)} MB gzipped (at most 4 MB)`);

  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const tab = await browser.open(`${base}index.html`);
    const t = await tab.until('Module.zorvelFirstFrameMs', 30, 'the first frame');
    firsts.push(t / 1000);
    await tab.close();
  }
  firsts.sort((a, b) => a - b);
  check(firsts[1] <= 1.5, `first frame ${firsts[1].toFixed(2)} s after the page's start (median of 3; at most 1.5 s)`);

  // A round's frames, flown by the built-in pilot from the main menu, as the
  // native frame benchmark flies it; counted from the round's start.
  const script = ['until NastaviDugme 30', 'click NastaviDugme', 'wait 0.5', 'key Escape', 'until StartDugme 10',
    'wait 0.5', 'send SveRibe PodesiPrviPut', 'dump', 'wait 15', 'quit'].join('\n');
  const tab = await browser.open(`${pageUrl(base, script)}&pilot=1`);
  await tab.until('Module.zorvelFrameMs && Module.zorvelFrameMs.length > 0', 60, 'the first frames');
  const startLine = await (async () => {
    const end = Date.now() + 60000;
    while (Date.now() < end) {
      if (tab.lines.some((l) => l.startsWith('{') && l.includes('"store"'))) return true;
      await new Promise((r) => setTimeout(r, 20));
    }
    return false;
  })();
  check(startLine, 'the benchmark round started');
  await tab.eval('Module.zorvelFrameMs.length = 0');
  await scriptEnds(tab, 120, 'the benchmark round');
  const ms = (await tab.eval('Module.zorvelFrameMs')).slice(30);
  ms.sort((a, b) => a - b);
  const median = ms[Math.floor(ms.length / 2)], p95 = ms[Math.floor(ms.length * 0.95)];
  console.log(`  browser frame (events, script, pilot, engine frame, WebGL calls; the GPU process draws apart): median ${median.toFixed(3)} ms, p95 ${p95.toFixed(3)} ms over ${ms.length} frames`);
  if (nativeFrameMs) {
    const ratio = median / nativeFrameMs;
    check(ratio <= 2, `a round's frame in the browser costs ${ratio.toFixed(2)}x the native window's (${nativeFrameMs.toFixed(3)} ms; at most 2x)`);
  }
  await tab.close();
  return {median, p95};
}

(async () => {
  const chromium = w.findChromium();
  if (!bench && !process.env.ZORVEL_WEB_PAGE_ONLY) {
    compatCheck();
    headlessSameAsNative();
  }
  if (!chromium) {
    console.log('SKIPPED the page tests: no Chromium is installed (Debian\'s chromium package)');
    process.exitCode = failures ? 1 : 77;
    return;
  }
  const {server, url} = await w.serve(webDir);
  const browser = new w.Browser(chromium, 540, 960);
  let result = null;
  try {
    if (bench) result = await benchmark(browser, url);
    else await pageTests(browser, url);
  } catch (e) {
    check(false, e.message);
    for (const t of browser.tabs) console.log(t.lines.slice(-15).map((l) => '  page: ' + l.slice(0, 300)).join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
  if (result) fs.writeFileSync(path.join(webDir, 'bench.json'), JSON.stringify(result));
  console.log(failures ? `web tests: ${failures} failed` : 'web tests: all passed');
  // Set, not exit(): the lines above must reach a piped stdout first.
  process.exitCode = failures ? 1 : 0;
})();
