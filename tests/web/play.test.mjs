// The browser build as a phone player meets it: the site loads, a tap starts level 1, a drag
// turns the ring, the level ends and its end screen leads back to the menu, the collection
// opens, the profile is still there after a reload, and with the server gone the page loads
// and plays from the service worker's copy. The pictures are checked against the palette as
// the desktop window's are.
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import {
  checkPicture, finger, launchPhone, screenshot, serve, site, started, until, waitShown,
} from "../../tools/webdriver/browser.js";

let server;
let siteUrl;
let profileDir;

before(async () => {
  server = await serve();
  siteUrl = server.url;
  profileDir = await mkdtemp(path.join(os.tmpdir(), "tarvo-web-"));
});

after(async () => {
  if (server) await server.close();
  if (profileDir) await rm(profileDir, { recursive: true, force: true });
});

// The files of the page's data folder with their bytes, as the game sees them.
const dataFolder = (page) => page.evaluate(() => {
  const FS = window.Module.FS;
  const files = {};
  const walk = (dir) => {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const full = `${dir}/${name}`;
      if (FS.isDir(FS.stat(full).mode)) walk(full);
      else files[full] = Array.from(FS.readFile(full)).join(",");
    }
  };
  walk("/data");
  return files;
});

async function menuShown(page) {
  await waitShown(page, "Canvas/Menu");
  await waitShown(page, "SceneSystem/Fade", false);
}

test("a level played by touch to its end, its end screen, the collection and the profile kept", async () => {
  const browser = await launchPhone(profileDir);
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    await page.goto(server.url + "?seed=1");
    await started(page);
    await menuShown(page);
    // The page neither scrolls nor zooms under the game.
    assert.deepEqual(await page.evaluate(() => [document.scrollingElement.scrollHeight, innerHeight]),
                     [640, 640]);
    const menu = await screenshot(page, "menu.png");
    // The sound button's white icon in its place near the top.
    checkPicture(menu, ["size=720x1280", "0.3,0.3,0.7,0.7~ball0", "0.3,0.3,0.7,0.7~ball1",
                        "0.08,0.055,0.16,0.075~#ffffff", "0.08,0.085,0.16,0.105!#ffffff"]);

    const touch = await finger(page);
    await touch.tap(0.5, 0.5);
    await waitShown(page, "Canvas/HUD");
    // Round the middle, as a player turns the ring; the first finger owns it.
    await touch.down(0.8, 0.5);
    for (let step = 1; step <= 12; step++) {
      const angle = (step / 12) * Math.PI / 2;
      await touch.move(0.5 + 0.3 * Math.cos(angle), 0.5 + 0.3 * Math.sin(angle) * (9 / 16));
      await page.waitForTimeout(16);
    }
    const play = await screenshot(page, "play.png");
    await touch.up();
    checkPicture(play, ["0.3,0.3,0.7,0.7~ball0", "0.3,0.3,0.7,0.7~ball1", "0.05,0.05,0.2,0.12~ball0"]);

    // Nobody turns the ring any more: the first line of the other colour ends the level before
    // half way, and the end screen offers the restart panel.
    await waitShown(page, "Canvas/GameOver/Close", true, 120);
    await page.waitForTimeout(1500);
    const end = await screenshot(page, "end-screen.png");
    checkPicture(end, ["0.5,0.78=#215ccc", "0.47,0.88,0.53,0.92~#ffffff", "0.3,0.46,0.7,0.54!#147342",
                       "0.3,0.3,0.7,0.7!ball0", "0.3,0.3,0.7,0.7!ball1", "0.3,0.18,0.7,0.3~#ffffff"]);
    // The round home button under the restart button leads to the menu.
    await touch.tap(0.5, 0.9);
    await waitShown(page, "Canvas/GameOver", false);
    await menuShown(page);

    await touch.tap(0.883, 0.065);
    await waitShown(page, "Canvas/Collection");
    await page.waitForTimeout(500);
    const collection = await screenshot(page, "collection.png");
    checkPicture(collection, ["0.12,0.25=#461c2a", "0.207,0.2=ball1", "0.5,0.177=#6b6b6b"]);
    // The phone's back button closes the collection and leaves the page where it is.
    await page.goBack();
    await waitShown(page, "Canvas/Collection", false);
    assert.equal(new URL(page.url()).search, "?seed=1");

    await until(page, "the profile kept in IndexedDB", () => window.tarvoPage.syncs > 0);
    const before = await dataFolder(page);
    assert.ok(Object.keys(before).includes("/data/user.dat"),
              `no profile among ${Object.keys(before)}`);

    // The music came after the first frame, and nothing went wrong on the way.
    await until(page, "the music's files", () =>
      ["Track1", "Track2", "Track3"].every((t) => window.Module.FS.analyzePath(`/assets/Audio/${t}.ogg`).exists));
    assert.deepEqual(await page.evaluate(() => window.tarvoPage.log.filter((l) => /\[(error|warning)\]/.test(l))), []);

    await page.reload();
    await started(page);
    await menuShown(page);
    assert.deepEqual(await dataFolder(page), before);

    // Turned to landscape, the canvas follows at the same pixel ratio and the play area keeps
    // its shape in the middle, the background filling the sides.
    await page.setViewportSize({ width: 640, height: 360 });
    await until(page, "the canvas resized", () => document.getElementById("canvas").width === 1280);
    await page.waitForTimeout(300);
    const landscape = await screenshot(page, "menu-landscape.png");
    checkPicture(landscape, ["size=1280x720", "0.4,0.3,0.6,0.7~ball0", "0.4,0.3,0.6,0.7~ball1",
                             "0,0,0.2,1!ball0", "0.8,0,1,1!ball1"]);
  } finally {
    await browser.close();
  }
});

test("after the first visit the page loads and plays with the server gone", async () => {
  const browser = await launchPhone(profileDir);
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    await page.goto(server.url);
    await started(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(page, "the service worker in charge", () => !!navigator.serviceWorker.controller);
    await server.close();
    server = null;

    await page.reload();
    await started(page);
    await menuShown(page);
    const touch = await finger(page);
    await touch.tap(0.5, 0.5);
    await waitShown(page, "Canvas/HUD");
    const frames = await page.evaluate(() => window.tarvoPage.frames);
    await until(page, "frames of play offline", (f) => window.tarvoPage.frames > f + 30, frames);

    // The page hidden (another app, the phone locked) pauses the game until a tap once shown.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await waitShown(page, "PauseOverlay/Overlay");
    await setHidden(false);
    await touch.tap(0.5, 0.5);
    await waitShown(page, "PauseOverlay/Overlay", false);
  } finally {
    await browser.close();
  }
});

test("a second tab waits while the first plays and then starts with the first's newest progress", async () => {
  const browser = await launchPhone(profileDir);
  try {
    const first = browser.pages()[0] || (await browser.newPage());
    // The server may be gone by now: the service worker's copy answers.
    await first.goto(siteUrl);
    await started(first);
    await menuShown(first);
    const second = await browser.newPage();
    await second.goto(first.url());
    await until(second, "the second tab waiting", () => window.tarvoPage && window.tarvoPage.waiting);
    assert.match(await second.locator("#notice-text").textContent(), /another tab/);

    // Progress made meanwhile in the first tab: the sound switched off, saved in the profile.
    const syncs = await first.evaluate(() => window.tarvoPage.syncs);
    await (await finger(first)).tap(0.115, 0.065);
    await until(first, "the switch kept", (s) => window.tarvoPage.syncs > s, syncs);
    const saved = (await dataFolder(first))["/data/user.dat"];
    assert.equal(await second.evaluate(() => window.tarvoPage.frames), 0);

    await first.close();
    await started(second);
    await menuShown(second);
    assert.equal((await dataFolder(second))["/data/user.dat"], saved);
  } finally {
    await browser.close();
  }
});

test("a notch's safe-area insets keep the menu's buttons below it; the language is the browser's", async () => {
  const own = await serve();
  const browser = await launchPhone(path.join(profileDir, "notch"), { locale: "fr-FR" });
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 60, bottom: 30 } });
    await page.goto(own.url + "?no-offline");
    await started(page);
    await menuShown(page);
    await page.waitForTimeout(300);
    const notched = await screenshot(page, "menu-notch.png");
    checkPicture(notched, ["0.08,0.055,0.16,0.075!#ffffff", "0.08,0.085,0.16,0.105~#ffffff"]);
    assert.ok(await page.evaluate(() => window.tarvoPage.log.some((l) => /language fr_FR/.test(l))));
  } finally {
    await browser.close();
    await own.close();
  }
});

test("a new build's site replaces the cached one at the next visit", async () => {
  const copy = await mkdtemp(path.join(os.tmpdir(), "tarvo-web-site-"));
  await cp(site, copy, { recursive: true });
  const own = await serve(copy);
  const browser = await launchPhone(path.join(profileDir, "update"));
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const cacheNames = () => page.evaluate(() => caches.keys());
    await page.goto(own.url);
    await started(page);
    await until(page, "the service worker in charge", () => !!navigator.serviceWorker.controller);
    const [first] = await cacheNames();
    // Another build: its page script differs, and so does the cache the worker names.
    const worker = (await readFile(path.join(copy, "sw.js"), "utf8")).replace(/tarvo-[0-9a-f]+/, "tarvo-0123456789abcdef");
    await writeFile(path.join(copy, "sw.js"), worker);
    await writeFile(path.join(copy, "page.js"), (await readFile(path.join(copy, "page.js"), "utf8")) + "\nwindow.tarvoNewBuild = true;\n");
    await page.reload();
    for (let tries = 0; ; tries++) {
      const names = await cacheNames();
      if (names.length === 1 && names[0] !== first) break;
      assert.ok(tries < 600, `the caches are still ${names}`);
      await page.waitForTimeout(100);
    }
    await page.reload();
    await until(page, "the new build's page", () => window.tarvoNewBuild === true);
    await started(page);
  } finally {
    await browser.close();
    await own.close();
    await rm(copy, { recursive: true, force: true });
  }
});

test("the back button in the menu asks whether to quit, and quitting says so over the page", async () => {
  const own = await serve();
  const browser = await launchPhone(path.join(profileDir, "quit"));
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    await page.goto(own.url + "?no-offline");
    await started(page);
    await menuShown(page);
    await page.goBack();
    await page.waitForTimeout(500);
    const question = await screenshot(page, "quit-question.png");
    // The question's dark card low on the screen with the quit button in the accent blue; the
    // page stays.
    checkPicture(question, ["0.45,0.71,0.55,0.73~#171a2b", "0.8,0.84,0.84,0.86~#215ccc"]);
    assert.equal(new URL(page.url()).search, "?no-offline");
    await (await finger(page)).tap(0.694, 0.852);
    await until(page, "the game closed", () => window.tarvoPage.ended);
    assert.deepEqual(await page.evaluate(() => window.tarvoPage.ended), { code: 0, message: "" });
    assert.equal(await page.locator("#notice-text").textContent(), "Tarvo is closed.");
  } finally {
    await browser.close();
    await own.close();
  }
});
