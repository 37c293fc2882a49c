// The web build in headless Chromium (the machine's own, driven by puppeteer-core), against the
// native program. Usage:
//   node browser.mjs SITE FARFOLD STANDIN_DIR NATIVE_RECORDING NATIVE_DIGEST OUT_DIR
// SITE is build-web/site, FARFOLD the native program, STANDIN_DIR the stand-in release it
// plays, NATIVE_RECORDING a recording the native program made and NATIVE_DIGEST its timedemo's
// digest. The page is served on a port of 127.0.0.1; any request elsewhere fails the test, as
// does any error on the console. Checks:
//  - the stand-in plays (title, a new game, the market page, a launch, a quit through the
//    pause) from keys sent to the page, recorded; the page's 320 x 200 frames (written by
//    --shots into its file system) are the native program's for that recording, frame for
//    frame, and the quit returns to the page's start;
//  - Print Screen downloads a PNG of the screen;
//  - a commander imported into the browser's storage loads in the game, buys, is saved under a
//    new name, is listed after a reload of the page, and loads back to the same market page;
//  - a picked folder with a damaged ORVAX.EXE shows the program's one-line refusal on the page;
//  - a picked folder kept in the browser plays after a reload without being picked again;
//  - the native recording replays in the page (--timedemo) to the native digest.
// Figures (page ready time, wasm size, the browser's processor time on the title and in
// flight) are printed for the record, never checked.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveSite } from './serve_site.mjs';

const [site, farfold, standinDir, nativeRecording, nativeDigest, out] = process.argv.slice(2);
if (!out) {
    console.error('usage: node browser.mjs SITE FARFOLD STANDIN_DIR NATIVE_RECORDING NATIVE_DIGEST OUT_DIR');
    process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

let passed = 0;
let failed = 0;
function check(ok, what) {
    if (ok) passed++;
    else failed++;
    console.log((ok ? 'ok   ' : 'FAIL ') + what);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- the site, served as any static server would

const { server, origin } = await serveSite(site);

// ---- the browser: Debian's Chromium, a fresh profile, nothing fetched from outside

const downloads = path.join(out, 'downloads');
fs.rmSync(downloads, { recursive: true, force: true });
fs.mkdirSync(downloads, { recursive: true });
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'farfold-chromium-'));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
        '--headless',
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        `--user-data-dir=${profile}`,
        '--window-size=800,600',
        '--autoplay-policy=no-user-gesture-required',
    ],
});
const problems = [];
// Downloads the browser began, by name.
const downloadsBegun = [];
const browserSession = await browser.target().createCDPSession();
browserSession.on('Browser.downloadWillBegin', (e) => downloadsBegun.push(e.suggestedFilename));
await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
const page = await browser.newPage();
await page.setViewport({ width: 800, height: 600 });
page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
});
page.on('pageerror', (e) => problems.push('page error: ' + e.message));
page.on('request', (r) => {
    const u = r.url();
    if (!u.startsWith(origin + '/') && !u.startsWith('data:') && !u.startsWith('blob:'))
        problems.push('request to another origin: ' + u);
});

async function open() {
    await page.goto(origin + '/', { waitUntil: 'load' });
    await page.waitForFunction('window.farfold && window.farfold.readyAt > 0', { timeout: 30000 });
}

async function waitEnded(seconds) {
    await page.waitForFunction('window.farfold.status !== null && !window.farfold.running && window.farfold.module', {
        timeout: seconds * 1000,
    });
    return page.evaluate('window.farfold.status');
}

// Keys as a player presses them, each followed by a wait in seconds.
async function key(k, wait) {
    await page.keyboard.press(k);
    await sleep(wait * 1000);
}

// The files the game wrote into a folder of the page's file system (the instance that ended).
async function pageFiles(folder) {
    return page.evaluate((folder) => {
        const FS = window.farfold.last.FS;
        const out = {};
        for (const n of FS.readdir(folder)) {
            if (!FS.isFile(FS.stat(folder + '/' + n).mode)) continue;
            out[n] = Array.from(FS.readFile(folder + '/' + n));
        }
        return out;
    }, folder);
}

function runNative(args) {
    return spawnSync(farfold, args, {
        encoding: 'utf8',
        env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
        timeout: 300000,
    });
}

// The browser's processor time (all its processes) over a stretch of wall time, as a share
// of one core.
function browserTicks() {
    const pids = new Set([browser.process().pid]);
    let grew = true;
    const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
    const stat = {};
    for (const d of all) {
        try {
            stat[d] = fs.readFileSync(`/proc/${d}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
        } catch {
            // gone meanwhile
        }
    }
    while (grew) {
        grew = false;
        for (const d in stat)
            if (!pids.has(Number(d)) && pids.has(Number(stat[d][1]))) {
                pids.add(Number(d));
                grew = true;
            }
    }
    let ticks = 0;
    for (const p of pids) if (stat[p]) ticks += Number(stat[p][11]) + Number(stat[p][12]);
    return ticks;
}
async function share(seconds) {
    const hz = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout) || 100;
    const c0 = browserTicks();
    const t0 = Date.now();
    await sleep(seconds * 1000);
    return (100 * (browserTicks() - c0)) / hz / ((Date.now() - t0) / 1000);
}
const figures = {};

try {
    // ---- 1. the stand-in, played from keys and recorded; its frames against the native program's

    await open();
    figures.readyMs = await page.evaluate('Math.round(window.farfold.readyAt)');
    figures.loadMs = await page.evaluate(
        'Math.round(performance.getEntriesByType("navigation")[0].loadEventEnd)'
    );
    check(
        await page.evaluate('document.getElementById("version").textContent.trim()').then((v) => /^\d+\.\d+\.\d+$/.test(v)),
        'the page shows the version'
    );
    await page.click('#standin');
    await page.waitForFunction('window.farfold.running', { timeout: 10000 });
    // The same run again, with the recorder and the screenshots on, through the page's own
    // start: the button plays without them, so the first game is quit at once.
    await sleep(1500);
    await key('Enter', 1);
    await key('Enter', 2);
    await key('Space', 2.5); // docked
    await key('Equal', 1); // quit, and yes
    await key('KeyY', 0.5);
    let status = await waitEnded(20);
    check(status === 0, `the stand-in started from its button and quit to the page's start (status ${status})`);

    await page.evaluate(async () => {
        window.farfold.module.FS.mkdir('/tmp/shots');
        const files = await window.farfold.standin();
        window.farfold.play(files, ['--record', '/tmp/run.ffr', '--shots', '/tmp/shots']);
    });
    await page.waitForFunction('window.farfold.running', { timeout: 10000 });
    await sleep(1500);
    await key('Enter', 1); // the opening picture gives way to the parade page
    await key('Enter', 2); // the parade runs, with the title music
    figures.titleShare = await share(5);
    await page.screenshot({ path: path.join(out, 'title.png') });
    // Print Screen hands the screen over as a download: the browser is seen to begin it, and
    // the bytes handed over are a PNG of the game's 4:3 picture.
    await key('PrintScreen', 1.5);
    const handed = await page.evaluate(() => {
        const h = window.farfold.handed;
        return h ? { name: h.name, bytes: Array.from(h.bytes.subarray(0, 24)) } : null;
    });
    const png = Buffer.from(handed ? handed.bytes : []);
    check(downloadsBegun.some((n) => handed && n === handed.name) && png.length === 24 &&
        png.readUInt32BE(0) === 0x89504e47 && png.readUInt32BE(16) >= 320 &&
        png.readUInt32BE(16) * 3 === png.readUInt32BE(20) * 4,
        `Print Screen downloads a 4:3 PNG of the screen (${downloadsBegun.join(', ') || 'no download'})`);
    await key('Space', 2.5); // a new game: docked
    await key('Digit2', 2); // the market page
    await page.screenshot({ path: path.join(out, 'market.png') });
    await key('F1', 4); // out through the launch tunnel
    await page.keyboard.down('KeyA'); // faster
    await sleep(1500);
    await page.keyboard.down('ArrowLeft'); // and rolling
    await sleep(500);
    figures.flightShare = await share(5);
    await page.screenshot({ path: path.join(out, 'flight.png') });
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.up('KeyA');
    await key('Escape', 1); // the pause, its quit button, and yes
    await key('Equal', 1);
    await key('KeyY', 0.5);
    status = await waitEnded(30);
    check(status === 0, `the recorded game quit back to the page's start (status ${status})`);
    check(await page.evaluate('!document.getElementById("start").hidden'), 'the start screen shows again');

    const recording = Buffer.from((await pageFiles('/tmp'))['run.ffr'] || []);
    fs.writeFileSync(path.join(out, 'web-run.ffr'), recording);
    const webShots = await pageFiles('/tmp/shots');
    const nativeShots = path.join(out, 'native-shots');
    fs.rmSync(nativeShots, { recursive: true, force: true });
    fs.mkdirSync(nativeShots);
    const replay = runNative(['--data', standinDir, '--timedemo', path.join(out, 'web-run.ffr'), '--shots', nativeShots]);
    const names = Object.keys(webShots).sort();
    const nativeNames = fs.readdirSync(nativeShots).sort();
    let same = names.length > 0 && names.join() === nativeNames.join();
    let differ = '';
    for (const n of names) {
        const a = Buffer.from(webShots[n]);
        if (!fs.existsSync(path.join(nativeShots, n)) || !a.equals(fs.readFileSync(path.join(nativeShots, n)))) {
            same = false;
            differ ||= n;
        }
    }
    check(replay.status === 0 && names.length >= 20 && same,
        `the page's ${names.length} frames of the game are the native program's ${nativeNames.length} for the same keys` +
        (differ ? ` (first differing: ${differ})` : '') + (replay.status ? ': ' + replay.stderr : ''));
    const distinct = new Set(names.map((n) => Buffer.from(webShots[n]).toString('base64'))).size;
    check(distinct >= 5, `the frames show the title, the station and flight (${distinct} different frames)`);

    // ---- 2. a commander: imported, loaded, bought with, saved under a new name; after a
    // reload of the page it is listed and loads back to the same market page

    const seeds = path.join(out, 'seeds');
    spawnSync(path.join(path.dirname(farfold), 'farfold-standin'), ['--seeds', seeds]);
    const start = path.join(seeds, 'fuzz_commander', 'start.cdr');
    fs.copyFileSync(start, path.join(out, 'start.cdr'));
    const input = await page.$('#import');
    await input.uploadFile(path.join(out, 'start.cdr'));
    await page.waitForFunction('document.getElementById("commanders").textContent.includes("START.CDR")', { timeout: 10000 });
    await page.waitForFunction('!window.farfold.flushing', { timeout: 10000 });
    check(true, 'an imported commander file is listed');

    // The latest screenshot once two in a row are the same: the page has settled.
    async function settled() {
        let last = null;
        for (let i = 0; i < 12; i++) {
            await sleep(1000);
            const now = await page.evaluate(() => {
                const FS = window.farfold.module.FS;
                const n = FS.readdir('/tmp/shots').filter((x) => x.endsWith('.ppm')).sort();
                return n.length ? Array.from(FS.readFile('/tmp/shots/' + n[n.length - 1])) : null;
            });
            if (now && last && Buffer.from(now).equals(Buffer.from(last))) return Buffer.from(now);
            last = now;
        }
        return Buffer.from(last || []);
    }
    async function playWithShots() {
        await page.evaluate(async () => {
            window.farfold.module.FS.mkdir('/tmp/shots');
            const files = await window.farfold.standin();
            window.farfold.play(files, ['--shots', '/tmp/shots', '--no-theme']);
        });
        await page.waitForFunction('window.farfold.running', { timeout: 10000 });
        await sleep(1500);
        await key('Enter', 1);
        await key('Enter', 2);
        await key('Digit4', 2); // the title's load box
    }
    await playWithShots();
    await key('Enter', 2); // START, the only name
    await key('Space', 2.5); // docked
    await key('Digit2', 2); // the market page
    await key('Digit9', 1); // buy the selected good twice
    await key('Digit9', 1);
    await key('Digit2', 1.5); // the page again, with the cash line back
    const market1 = await settled();
    await key('Digit7', 1.5); // the save box, the commander's name offered
    for (let i = 0; i < 8; i++) await key('Backspace', 0.2);
    for (const c of 'TESTER') await key('Key' + c, 0.2);
    await key('Enter', 1.5);
    await key('Space', 1);
    await key('Equal', 1); // quit, and yes
    await key('KeyY', 0.5);
    status = await waitEnded(20);
    check(status === 0, `the game that saved quit (status ${status})`);

    await open();
    const listed = await page.evaluate('document.getElementById("commanders").textContent');
    check(/TESTER\.CDR/.test(listed) && /START\.CDR/.test(listed), 'after a reload the saved commander is listed');
    const order = await page.evaluate(() =>
        window.farfold.module.FS.readdir('/saves').filter((n) => n.endsWith('.CDR'))
    );
    await playWithShots();
    for (const n of order) {
        if (n === 'TESTER.CDR') break;
        await key('ArrowDown', 1);
    }
    await key('Enter', 2);
    await key('Space', 2.5);
    await key('Digit2', 2);
    const market2 = await settled();
    fs.writeFileSync(path.join(out, 'market-saved.ppm'), market1);
    fs.writeFileSync(path.join(out, 'market-loaded.ppm'), market2);
    check(market1.length === 320 * 200 * 3 + 15 && market1.equals(market2),
        'the commander loads after the reload to the market page it was saved on');
    await key('Equal', 1);
    await key('KeyY', 0.5);
    await waitEnded(20);

    // ---- 3. a picked folder with a damaged ORVAX.EXE: the program's refusal on the page

    const damaged = path.join(out, 'damaged');
    fs.rmSync(damaged, { recursive: true, force: true });
    fs.mkdirSync(damaged);
    const exe = fs.readFileSync(path.join(standinDir, 'ORVAX.EXE'));
    fs.writeFileSync(path.join(damaged, 'ORVAX.EXE'), exe.subarray(0, Math.floor(exe.length / 3)));
    const native = runNative(['--data', damaged]);
    const refusal = native.stderr.split('\n').find((l) => l.includes('ORVAX.EXE')) || '(none)';
    await page.evaluate('window.farfold.status = null');
    const folder = await page.$('#folder');
    await folder.uploadFile(damaged); // the input picks folders
    status = await waitEnded(20);
    const message = await page.evaluate('document.getElementById("message").textContent');
    // The native program names the file by its own path; the page's is /game/ORVAX.EXE.
    const words = refusal.replace(/^.*ORVAX\.EXE: /, '');
    check(status === 1 && native.status === 1 && words.length > 5 && message.includes('/game/ORVAX.EXE: ' + words),
        `a damaged ORVAX.EXE shows the program's line on the page: "${message.trim()}"`);

    // ---- a picked folder kept in the browser: it plays again after a reload without being
    // picked, until it is forgotten

    await page.evaluate('window.farfold.status = null');
    await page.click('#keep');
    await (await page.$('#folder')).uploadFile(standinDir);
    await page.waitForFunction('window.farfold.running', { timeout: 10000 });
    await sleep(1500);
    await key('Enter', 1);
    await key('Enter', 2);
    await key('Space', 2.5);
    await key('Equal', 1);
    await key('KeyY', 0.5);
    status = await waitEnded(20);
    await open();
    const keptShown = await page.evaluate('!document.getElementById("kept").hidden');
    await page.evaluate('window.farfold.status = null');
    await page.click('#play-kept');
    await page.waitForFunction('window.farfold.running', { timeout: 10000 });
    await sleep(1500);
    await key('Enter', 1);
    await key('Enter', 2);
    await key('Space', 2.5);
    await key('Equal', 1);
    await key('KeyY', 0.5);
    const keptStatus = await waitEnded(20);
    await page.click('#forget');
    await page.waitForFunction('!window.farfold.flushing', { timeout: 10000 });
    await open();
    const forgotten = await page.evaluate('document.getElementById("kept").hidden');
    check(status === 0 && keptShown && keptStatus === 0 && forgotten,
        'a picked folder kept in the browser plays after a reload without being picked, until forgotten');

    // ---- 4. the native recording replays in the page to the native digest

    const bytes = Array.from(fs.readFileSync(nativeRecording));
    const line = await page.evaluate(async (bytes) => {
        const m = window.farfold.module;
        m.FS.writeFile('/tmp/native.ffr', new Uint8Array(bytes));
        const files = await window.farfold.standin();
        window.farfold.play(files, ['--timedemo', '/tmp/native.ffr']);
        while (window.farfold.running || window.farfold.status === null) await new Promise((r) => setTimeout(r, 100));
        return window.farfold.lines.find((l) => / frames a second, digest /.test(l)) || '';
    }, bytes);
    const digest = (/digest ([0-9A-F]{16})/.exec(line) || [])[1];
    figures.webTimedemo = line;
    check(digest === nativeDigest, `the native recording replays in the page to the native digest ${nativeDigest}: "${line}"`);

    const wasm = fs.readFileSync(path.join(site, 'farfold.wasm'));
    figures.wasmBytes = wasm.length;
    figures.wasmGzipBytes = (await import('node:zlib')).gzipSync(wasm, { level: 9 }).length;
    figures.jsBytes = fs.statSync(path.join(site, 'farfold.js')).size;
} catch (e) {
    check(false, 'the browser test ran to its end: ' + (e && e.stack ? e.stack : e));
} finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
}

check(problems.length === 0, 'no console error, page error or request to another origin' +
    (problems.length ? ': ' + problems.slice(0, 5).join('; ') : ''));
console.log('figures: ' + JSON.stringify(figures));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
