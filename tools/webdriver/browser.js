// What the browser tests share: the site served from 127.0.0.1, Debian's chromium as a phone
// (touch, its size and pixel ratio), and the game's own state read through the page.
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, statSync } from "node:fs";
import { mkdir, writeFile } from "node:fs/promises";
import http from "node:http";
import path from "node:path";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
export const site = process.env.TARVO_WEB_SITE || path.join(root, "build/web/site");
export const artefacts = process.env.TARVO_WEB_ARTEFACTS || path.join(root, "build/web/artefacts");

// A phone in portrait: 360 x 640 CSS pixels at a ratio of 2, 720 x 1280 device pixels, the
// play area's own 9:16.
export const phone = { width: 360, height: 640, deviceScaleFactor: 2 };

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
};

/** The site on a free port of 127.0.0.1; `close()` takes it off the network. */
export async function serve(folder = site) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let file = path.join(folder, decodeURIComponent(url.pathname));
    if (!file.startsWith(folder)) file = folder;
    if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, "index.html");
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
    createReadStream(file).pipe(response);
  });
  const sockets = new Set();
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => { sockets.forEach((s) => s.destroy()); server.close(resolve); }),
  };
}

export function chromiumPath() {
  if (process.env.TARVO_CHROMIUM) return process.env.TARVO_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("no chromium on PATH (apt-get install chromium, or set TARVO_CHROMIUM)");
  }
}

/** Headless chromium with WebGL2 on SwiftShader, its profile kept in `userDataDir`. */
export async function launchPhone(userDataDir, options = {}) {
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(),
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=no-user-gesture-required", ...(options.args || [])],
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
    locale: options.locale || "en-US",
    ...options.context,
  });
}

/** Waits until `predicate(page state)` holds in the page, or fails after `seconds`. */
export async function until(page, what, fn, arg, seconds = 60) {
  try {
    await page.waitForFunction(fn, arg, { timeout: seconds * 1000, polling: 50 });
  } catch (e) {
    const log = await page.evaluate(() => (window.tarvoPage ? window.tarvoPage.log.slice(-30) : []))
      .catch(() => []);
    throw new Error(`waited ${seconds} s for ${what}; the game's last lines:\n${log.join("\n")}`);
  }
}

export const started = (page) =>
  until(page, "the game's first frames", () => window.tarvoPage && window.tarvoPage.frames > 2);

/** Whether the object at `objectPath` ("Canvas/GameOver/Close") is shown. */
export function shown(objectPath, on = true) {
  return [(a) => window.Module && window.Module.ccall &&
    !!window.Module.ccall("tarvo_shown", "number", ["string"], [a.path]) === a.on, { path: objectPath, on }];
}

export async function waitShown(page, objectPath, on = true, seconds = 60) {
  const [fn, arg] = shown(objectPath, on);
  await until(page, `${objectPath} ${on ? "shown" : "hidden"}`, fn, arg, seconds);
}

/** A finger on the touch screen, at fractions of the viewport from its top-left corner. */
export async function finger(page) {
  const cdp = await page.context().newCDPSession(page);
  const at = (x, y) => [{ x: x * phone.width, y: y * phone.height, id: 1 }];
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  return {
    down: (x, y) => send("touchStart", at(x, y)),
    move: (x, y) => send("touchMove", at(x, y)),
    up: () => send("touchEnd", []),
    async tap(x, y) { await this.down(x, y); await this.up(); },
  };
}

/** The canvas's picture, saved under the artefacts folder as `name`. */
export async function screenshot(page, name) {
  await mkdir(artefacts, { recursive: true });
  const file = path.join(artefacts, name);
  await page.locator("#canvas").screenshot({ path: file });
  return file;
}

/** The desktop build's picture checker on `file` (see tests/e2e/window/PictureCheck.cpp). */
export function checkPicture(file, checks) {
  const checker = process.env.TARVO_PICTURE_CHECK ||
    path.join(root, "build/debug/tests/e2e/window/e2e_picture_check");
  try {
    execFileSync(checker, [file, ...checks], { encoding: "utf8", stdio: "pipe" });
  } catch (e) {
    throw new Error(`${path.basename(file)}: ${e.stdout || ""}${e.stderr || e.message}`);
  }
}

export async function writeArtefact(name, text) {
  await mkdir(artefacts, { recursive: true });
  await writeFile(path.join(artefacts, name), text);
}
