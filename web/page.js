// The page around the game: choosing the game files (a picked or dropped folder, the files
// kept in this browser, or the free stand-in), starting the program on them, the commanders
// saved in the browser's storage, and the way back to the start when the game quits.
//
// Each game runs in an instance of the program of its own, made from the wasm compiled once
// per visit: an instance that has quit is dropped. /saves and /kept are the browser's storage
// (IndexedDB), read in when an instance is made and written out after every save; /game is
// memory only. Nothing is sent anywhere.
'use strict';

(function () {
    const SAVES = '/saves';
    const KEPT = '/kept';
    const GAME = '/game';
    const FILE_MAX = 64 * 1024 * 1024; // larger files are no game file the program reads
    const COMMANDER = /^[A-Z0-9-]{1,8}\.CDR$/;

    const $ = (id) => document.getElementById(id);
    let wasm = null; // the compiled program
    let next = null; // the instance waiting for the next game, its storage read in
    let current = null; // the instance playing

    // For the player's own look and for tests: what the last game said, the instance playing
    // or ready to (module) and the one that ended last, and when the page became ready
    // (milliseconds after the navigation started).
    const farfold = (window.farfold = {
        lines: [],
        handed: null, // the last file handed over as a download
        running: false,
        status: null,
        readyAt: 0,
        flushes: 0,
        flushing: false,
        module: null,
        last: null,
        play: play,
        standin: standin,
        ready: null,
    });

    function say(text) {
        $('message').textContent = text;
    }

    function syncfs(m, populate) {
        return new Promise((resolve, reject) => m.FS.syncfs(populate, (err) => (err ? reject(err) : resolve())));
    }

    // One write-out at a time; one asked for meanwhile follows it.
    function flusher(m) {
        let busy = false;
        let again = false;
        let idle = [];
        function run() {
            busy = true;
            farfold.flushing = true;
            m.FS.syncfs(false, (err) => {
                busy = false;
                if (err) say('Could not write to this browser\'s storage: ' + err);
                if (again) {
                    again = false;
                    run();
                    return;
                }
                farfold.flushing = false;
                farfold.flushes++;
                idle.forEach((f) => f());
                idle = [];
            });
        }
        return {
            flush() {
                if (busy) again = true;
                else run();
            },
            settled() {
                return busy ? new Promise((resolve) => idle.push(resolve)) : Promise.resolve();
            },
        };
    }

    function download(name, bytes, type) {
        farfold.handed = { name: name, bytes: bytes };
        const url = URL.createObjectURL(new Blob([bytes], { type: type }));
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        // The browser reads the file in its own time: the URL is kept a while for it.
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    function printed(text) {
        farfold.lines.push(text);
        console.log(text);
    }

    // The program names each screenshot it writes (Print Screen): the page hands it to the
    // player as a download and keeps no copy.
    function printedError(text) {
        farfold.lines.push(text);
        console.log(text);
        const shot = /^screenshot: (.*\.png)$/.exec(text);
        if (shot && current) {
            const m = current.module;
            try {
                download(shot[1].replace(/.*\//, ''), m.FS.readFile(shot[1]), 'image/png');
                m.FS.unlink(shot[1]);
                current.storage.flush();
            } catch (e) {
                say('The screenshot could not be handed over: ' + e);
            }
        }
    }

    async function instance() {
        let storage = null;
        const box = {};
        const m = await createFarfold({
            canvas: $('canvas'),
            print: printed,
            printErr: printedError,
            instantiateWasm(imports, receive) {
                WebAssembly.instantiate(wasm, imports).then((i) => receive(i));
                return {};
            },
            flushStorage: () => storage.flush(),
            onExit: (status) => ended(box, status),
            onAbort: (what) => ended(box, 'aborted: ' + what),
        });
        storage = flusher(m);
        box.module = m;
        box.storage = storage;
        for (const dir of [SAVES, KEPT]) {
            m.FS.mkdir(dir);
            m.FS.mount(m.IDBFS, {}, dir);
        }
        try {
            await syncfs(m, true);
        } catch (e) {
            say('This browser\'s storage cannot be read (' + e + '): commanders will not be kept.');
        }
        return box;
    }

    function names(m, dir) {
        return m.FS.readdir(dir).filter((n) => m.FS.isFile(m.FS.stat(dir + '/' + n).mode));
    }

    function listCommanders() {
        const list = $('commanders');
        list.textContent = '';
        const m = next.module;
        const found = names(m, SAVES).filter((n) => COMMANDER.test(n)).sort();
        for (const name of found) {
            const li = document.createElement('li');
            const button = document.createElement('button');
            button.textContent = 'Download';
            button.onclick = () => download(name, m.FS.readFile(SAVES + '/' + name), 'application/octet-stream');
            li.append(name + ' ', button);
            list.appendChild(li);
        }
        if (!found.length) list.innerHTML = '<li class="note">none yet</li>';
        const kept = names(m, KEPT);
        $('kept').hidden = !kept.some((n) => n.toUpperCase() === 'ORVAX.EXE');
    }

    async function prepare() {
        next = await instance();
        farfold.module = next.module;
        listCommanders();
        for (const b of ['standin', 'play-kept']) $(b).disabled = false;
    }

    function clear(m, dir) {
        for (const n of names(m, dir)) m.FS.unlink(dir + '/' + n);
    }

    // Starts a game: files is a list of {name, bytes} for the game folder, or none for the
    // files kept in this browser; extra are more command-line arguments.
    async function play(files, extra) {
        if (!next || current) return;
        const box = next;
        const m = box.module;
        next = null;
        let folder = KEPT;
        if (files) {
            folder = $('keep').checked ? KEPT : GAME;
            if (folder === GAME) m.FS.mkdir(GAME);
            else clear(m, KEPT);
            for (const f of files) m.FS.writeFile(folder + '/' + f.name, f.bytes);
            if (folder === KEPT) box.storage.flush();
        }
        current = box;
        farfold.lines = [];
        farfold.status = null;
        farfold.running = true;
        say('');
        document.body.style.overflow = 'hidden';
        $('start').hidden = true;
        $('game').classList.add('on');
        $('canvas').focus();
        // SDL's software renderer puts the frame on the canvas at twice 320 x 240 and the page
        // enlarges it: in a browser that draws WebGL on the processor (headless, or no usable
        // graphics chip) this takes less than half the processor time WebGL does.
        const args = ['--data', folder, '--saves', SAVES, '--scale', '2', '--renderer', 'software'].concat(extra || []);
        try {
            m.callMain(args);
        } catch (e) {
            ended(box, 'failed: ' + e);
        }
    }

    async function ended(box, status) {
        if (current !== box) return;
        current = null;
        farfold.running = false;
        farfold.last = box.module;
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        $('game').classList.remove('on');
        $('start').hidden = false;
        document.body.style.overflow = '';
        // What the program said when it could not play (a file it refused, say) is the
        // player's to read; a game that ended well says nothing here.
        if (status !== 0) say(farfold.lines.join('\n') || 'The game stopped (' + status + ').');
        // The next instance reads the storage only once this one has written it out.
        await box.storage.settled();
        farfold.status = status;
        await prepare();
    }

    // Only the files at the top of a picked folder: the program reads nothing below it.
    async function read(fileList) {
        const out = [];
        for (const file of fileList) {
            const depth = (file.webkitRelativePath || file.name).split('/').length;
            if (depth > 2 || file.size > FILE_MAX) continue;
            out.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
        }
        return out;
    }

    async function dropped(transfer) {
        const entries = Array.from(transfer.items || [])
            .map((i) => (i.webkitGetAsEntry ? i.webkitGetAsEntry() : null))
            .filter(Boolean);
        if (entries.length === 1 && entries[0].isDirectory) {
            const reader = entries[0].createReader();
            const all = [];
            for (;;) {
                const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
                if (!batch.length) break;
                all.push(...batch);
            }
            const files = await Promise.all(
                all.filter((e) => e.isFile).map((e) => new Promise((resolve, reject) => e.file(resolve, reject)))
            );
            return read(files);
        }
        return read(transfer.files);
    }

    async function standin() {
        const list = await fetch('standin/files.txt');
        if (!list.ok) throw new Error('the stand-in release is not on this site');
        const files = [];
        for (const name of (await list.text()).split('\n').filter(Boolean)) {
            const r = await fetch('standin/' + encodeURIComponent(name));
            if (!r.ok) throw new Error('standin/' + name + ': ' + r.status);
            files.push({ name: name, bytes: new Uint8Array(await r.arrayBuffer()) });
        }
        return files;
    }

    function wire() {
        const failed = (e) => say(String(e && e.message ? e.message : e));
        $('standin').onclick = () => {
            $('keep').checked = false;
            standin().then((f) => play(f)).catch(failed);
        };
        $('folder').onchange = (e) => {
            read(e.target.files).then((f) => play(f)).catch(failed);
            e.target.value = '';
        };
        $('play-kept').onclick = () => play(null);
        $('forget').onclick = () => {
            clear(next.module, KEPT);
            next.storage.flush();
            listCommanders();
        };
        $('import').onchange = async (e) => {
            const file = e.target.files[0];
            e.target.value = '';
            if (!file || !next) return;
            const name = file.name.toUpperCase();
            if (!COMMANDER.test(name) || file.size > FILE_MAX) {
                say(file.name + ': not a commander file name (up to 8 letters, digits or -, then .CDR)');
                return;
            }
            next.module.FS.writeFile(SAVES + '/' + name, new Uint8Array(await file.arrayBuffer()));
            next.storage.flush();
            say(name + ' imported.');
            listCommanders();
        };
        const drop = $('drop');
        drop.ondragover = (e) => {
            e.preventDefault();
            drop.classList.add('over');
        };
        drop.ondragleave = () => drop.classList.remove('over');
        drop.ondrop = (e) => {
            e.preventDefault();
            drop.classList.remove('over');
            dropped(e.dataTransfer).then((f) => play(f)).catch(failed);
        };
        $('full').onclick = (e) => {
            e.currentTarget.blur();
            $('game').requestFullscreen().catch(failed);
        };
        // While the game plays, its keys are the game's: F1 to F12, Tab, the arrows and the
        // rest do nothing in the browser. Ctrl and Cmd combinations stay the browser's.
        window.addEventListener(
            'keydown',
            (e) => {
                if (farfold.running && !e.ctrlKey && !e.metaKey) e.preventDefault();
            },
            true
        );
    }

    async function start() {
        wire();
        const response = fetch('farfold.wasm');
        wasm = await (WebAssembly.compileStreaming
            ? WebAssembly.compileStreaming(response)
            : response.then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
        await prepare();
        farfold.readyAt = performance.now();
    }

    farfold.ready = start().catch((e) => say('The game could not be loaded: ' + e));
})();
