// Where the browser's processor time goes while the page plays the stand-in's title: each
// Chromium process and thread as a share of one core, then the page's main thread sampled for
// a few seconds and its busiest functions (JS, and wasm ones by name when the wasm was linked
// with --profiling-funcs). Run by bench/web_share.sh, which says how.
import puppeteer from 'puppeteer-core';
import fs from 'fs';
import os from 'os';
import path from 'path';
import { serveSite } from './serve_site.mjs';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 5);
const { server, origin } = await serveSite(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'farfold-share-'));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', `--user-data-dir=${profile}`,
        '--window-size=800,600', '--autoplay-policy=no-user-gesture-required'],
});
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Processor ticks of every Chromium process, and of each thread of the page's and the
// drawing processes, named by process type and thread name.
function ticks() {
    const out = {};
    const read = (file) => {
        const s = fs.readFileSync(file, 'utf8');
        const f = s.replace(/^.*\) /, '').split(' ');
        return { name: /\((.*)\)/.exec(s)[1], t: Number(f[11]) + Number(f[12]) };
    };
    for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
        try {
            const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            if (!cmd.includes('chromium') || !cmd.includes(profile)) continue;
            const type = (/--type=([a-z-]+)/.exec(cmd) || [])[1] || 'browser';
            out[pid] = { key: type, t: read(`/proc/${pid}/stat`).t };
            if (type !== 'renderer' && type !== 'gpu-process') continue;
            for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
                const th = read(`/proc/${pid}/task/${tid}/stat`);
                out[`${pid}/${tid}`] = { key: `${type} / thread ${th.name}`, t: th.t };
            }
        } catch {
            // gone meanwhile
        }
    }
    return out;
}

try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(origin + '/', { waitUntil: 'load' });
    await page.waitForFunction('window.farfold && window.farfold.readyAt > 0', { timeout: 30000 });
    await page.click('#standin');
    await page.waitForFunction('window.farfold.running', { timeout: 10000 });
    await sleep(1500);
    await page.keyboard.press('Enter'); // the opening picture gives way to the parade
    await sleep(1000);
    await page.keyboard.press('Enter');
    await sleep(2000);

    const hz = 100;
    const before = ticks();
    const t0 = Date.now();
    await sleep(seconds * 1000);
    const after = ticks();
    const wall = (Date.now() - t0) / 1000;
    const share = {};
    for (const k in after) {
        const used = after[k].t - (before[k] ? before[k].t : 0);
        share[after[k].key] = (share[after[k].key] || 0) + (100 * used) / hz / wall;
    }
    console.log(`the title, ${seconds} s: share of one core`);
    for (const [k, v] of Object.entries(share).sort()) if (v >= 0.05) console.log(`${v.toFixed(1).padStart(6)} %  ${k}`);

    const cdp = await page.target().createCDPSession();
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
    await cdp.send('Profiler.start');
    await sleep(seconds * 1000);
    const { profile: samples } = await cdp.send('Profiler.stop');
    const node = {};
    for (const n of samples.nodes) node[n.id] = n;
    const self = {};
    for (const id of samples.samples) {
        const f = node[id].callFrame;
        const k = f.functionName || `(anonymous) ${f.url.split('/').pop()}:${f.lineNumber}`;
        self[k] = (self[k] || 0) + 1;
    }
    console.log("the page's main thread, sampled: share of the wall time");
    for (const [k, v] of Object.entries(self).sort((a, b) => b[1] - a[1]).slice(0, 20))
        console.log(`${((100 * v) / samples.samples.length).toFixed(1).padStart(6)} %  ${k}`);
} finally {
    await browser.close();
    server.close();
}
