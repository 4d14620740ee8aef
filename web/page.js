// The page around the game: loading, the data folder in IndexedDB, one running copy per
// origin, and what a phone's browser does around a game (safe area, back button, hidden page,
// sound held until a gesture). The game itself is tarvo.js / tarvo.wasm with its data package.
"use strict";

(() => {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const noticeButton = document.getElementById("notice-button");
  const DATA = "/data";
  const params = new URLSearchParams(location.search);

  // What the tests and the bench read: frames run (and when the first was), whether the game
  // started or ended, the saves kept in IndexedDB, the game's log.
  const status = (window.tarvoPage = { frames: 0, started: false, ended: null, syncs: 0, log: [] });

  function say(text, button, onClick) {
    noticeText.textContent = text;
    noticeButton.textContent = button || "";
    noticeButton.onclick = onClick || null;
    notice.hidden = false;
  }

  function progress(fraction) {
    bar.style.width = `${Math.round(Math.max(0, Math.min(1, fraction)) * 100)}%`;
  }

  // The browser holds Web Audio until a gesture: every context the game makes is resumed at
  // the first touch, click or key.
  const audioContexts = [];
  for (const name of ["AudioContext", "webkitAudioContext"]) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = function (...args) {
      const context = new Original(...args);
      audioContexts.push(context);
      return context;
    };
    window[name].prototype = Original.prototype;
  }
  const resumeSound = () => audioContexts.forEach((c) => c.state !== "running" && c.resume());
  for (const type of ["pointerdown", "touchend", "keydown"])
    window.addEventListener(type, resumeSound, { capture: true, passive: true });

  for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart"])
    document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });
  document.addEventListener("dblclick", (e) => e.preventDefault());

  // The data folder: written through to IndexedDB after every save, one sync at a time.
  let syncing = false;
  let syncAgain = false;
  function syncData() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error("Tarvo: the data folder could not be kept in IndexedDB", error);
      else status.syncs++;
      if (syncAgain) {
        syncAgain = false;
        syncData();
      }
    });
  }
  const inData = (path) => path === DATA || path.startsWith(DATA + "/");

  function mountData() {
    const FS = Module.FS;
    FS.mkdir(DATA);
    FS.mount(Module.IDBFS || window.IDBFS, {}, DATA);
    Module.addRunDependency("tarvo-data-folder");
    FS.syncfs(true, (error) => {
      if (error) console.error("Tarvo: the saved progress could not be read", error);
      // The profile and the preferences are written to a new file and renamed over the old.
      const rename = FS.rename;
      FS.rename = (from, to) => {
        rename(from, to);
        if (inData(to)) syncData();
      };
      const unlink = FS.unlink;
      FS.unlink = (path) => {
        unlink(path);
        if (inData(path)) syncData();
      };
      Module.removeRunDependency("tarvo-data-folder");
    });
  }

  function insets() {
    const style = getComputedStyle(document.getElementById("safe-area"));
    const px = (v) => parseFloat(v) || 0;
    Module._tarvo_set_safe_area(px(style.paddingTop), px(style.paddingBottom),
                                px(style.paddingLeft), px(style.paddingRight));
  }

  function language() {
    const wanted = params.get("lang") || (navigator.languages && navigator.languages[0]) ||
                   navigator.language || "en";
    return wanted;
  }

  const REPLAY = "/tmp/page.replay";
  function gameArguments() {
    const args = ["--lang", language()];
    if (params.has("seed")) args.push("--seed", params.get("seed"));
    if (params.has("replay")) args.push("--replay", REPLAY);
    return args;
  }

  // ?replay=ADDRESS: a recording to play back and check, fetched into the page's memory.
  function fetchReplay() {
    if (!params.has("replay")) return;
    Module.addRunDependency("tarvo-replay");
    fetch(params.get("replay"))
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`replay: ${r.status}`))))
      .then((bytes) => {
        Module.FS.writeFile(REPLAY, new Uint8Array(bytes));
        Module.removeRunDependency("tarvo-replay");
      })
      .catch((e) => onEnded(1, e.message));
  }

  function onStarted() {
    status.started = true;
    loading.classList.add("done");
    insets();
    // A rotation or a bar that comes and goes changes the insets, with or without a resize.
    new ResizeObserver(insets).observe(document.getElementById("safe-area"));
    // The back button steps back through an entry of the page's own: the game takes it as
    // its back key and the entry is put back, so the page is not left.
    history.pushState({ tarvo: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ tarvo: true }, "");
      Module._tarvo_back();
    });
    document.addEventListener("visibilitychange", () => {
      Module._tarvo_page_hidden(document.hidden ? 1 : 0);
      if (document.hidden) syncData();
    });
    window.addEventListener("blur", () => Module._tarvo_page_focus(0));
    window.addEventListener("focus", () => Module._tarvo_page_focus(1));
    window.addEventListener("pagehide", syncData);
    canvas.focus();
  }

  function onEnded(code, message) {
    status.ended = { code, message };
    loading.classList.add("done");
    syncData();
    if (code === 0) say("Tarvo is closed.", "Play again", () => location.reload());
    else say(`Tarvo stopped: ${message || "an error"}.`, "Reload", () => location.reload());
  }

  // Fetched side by side, run in order: the data package first, then the game.
  function load(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.async = false;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} could not be loaded`));
      document.body.appendChild(script);
    });
  }

  function startGame() {
    window.Module = {
      canvas,
      arguments: gameArguments(),
      preRun: [mountData, fetchReplay],
      print: (text) => { status.log.push(text); console.log(text); },
      printErr: (text) => { status.log.push(text); console.warn(text); },
      // The data package reports "Downloading data... (loaded/total)".
      setStatus: (text) => {
        const m = /\((\d+)\/(\d+)\)/.exec(text || "");
        if (m && +m[2] > 0) progress(0.1 + 0.85 * (+m[1] / +m[2]));
      },
      tarvoStarted: onStarted,
      tarvoFrame: () => {
        if (status.frames++ > 0) return;
        status.firstFrameAt = performance.now();
        if (!params.has("replay"))
          load("tarvo-music.js").then(() => (status.musicLoading = true))
            .catch((e) => console.warn("Tarvo: no music:", e.message));
      },
      tarvoEnded: onEnded,
      onAbort: (what) => onEnded(1, String(what)),
    };
    progress(0.05);
    // The music follows the first frame, but for a replay, whose designer data must be whole
    // from its start.
    const scripts = ["tarvo-data.js", "tarvo.js"];
    if (params.has("replay")) scripts.push("tarvo-music.js");
    Promise.all(scripts.map(load)).catch((e) => onEnded(1, e.message));
  }

  // One copy of the game per origin writes the data folder: a second tab waits, saying so,
  // and starts with the newest progress once the first is closed.
  function startWhenAlone() {
    if (!navigator.locks) {
      startGame();
      return;
    }
    navigator.locks.request("tarvo-data-folder", { ifAvailable: true }, (lock) => {
      if (lock) {
        startGame();
        return new Promise(() => {});  // held for the page's life
      }
      status.waiting = true;
      say("Tarvo is already open in another tab. It starts here, with your progress, once " +
          "that tab is closed.");
      return navigator.locks.request("tarvo-data-folder", () => {
        status.waiting = false;
        notice.hidden = true;
        startGame();
        return new Promise(() => {});
      });
    });
  }

  if ("serviceWorker" in navigator && !params.has("no-offline"))
    navigator.serviceWorker.register("sw.js").catch((e) =>
      console.warn("Tarvo: no offline copy:", e.message));
  startWhenAlone();
})();
