// The browser build's budgets, measured in Debian's headless chromium on build/web/site:
//   node bench/web/budgets.mjs [--runs N]       (pin it: taskset -c 12,13 node ...)
// - download, gzip-compressed as a web server sends it: what the page fetched before its first
//   frame, and the whole site;
// - the first frame and the menu, from the navigation's start (median of N fresh visits);
// - the in-play frame at 720 x 1280 device pixels against a reference page that clears and
//   draws two full-screen blended quads with WebGL2 in the same browser: the median cost of a
//   frame until the GPU has drawn it;
// - the wasm heap after ten levels (a desktop recording of ten levels played in the page).
import { execFileSync } from "node:child_process";
import { mkdtemp, readFile, readdir, rm, stat } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import {
  finger, launchPhone, root, serve, site, started, until, waitShown,
} from "../../tools/webdriver/browser.js";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 5;
const tarvo = process.env.TARVO_DESKTOP || path.join(root, "build/debug/app/tarvo");

const gzipped = async (file) => zlib.gzipSync(await readFile(file), { level: 6 }).length;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

async function siteFiles(folder = site, prefix = "") {
  const out = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) out.push(...(await siteFiles(path.join(folder, entry.name), name + "/")));
    else out.push(name);
  }
  return out;
}

async function visit(server, work, index) {
  const browser = await launchPhone(path.join(work, `visit-${index}`));
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const fetched = [];
    page.on("response", (r) => fetched.push({ url: new URL(r.url()).pathname, at: Date.now() }));
    await page.addInitScript(() => {
      const poll = () => {
        const m = window.Module;
        if (m && m.ccall && window.tarvoPage && window.tarvoPage.frames > 0 && !window.tarvoPage.menuAt &&
            m.ccall("tarvo_shown", "number", ["string"], ["Canvas/Menu"]) &&
            !m.ccall("tarvo_shown", "number", ["string"], ["SceneSystem/Fade"]))
          window.tarvoPage.menuAt = performance.now();
        requestAnimationFrame(poll);
      };
      requestAnimationFrame(poll);
    });
    await page.goto(server.url + "?no-offline");
    await started(page);
    await until(page, "the menu", () => window.tarvoPage.menuAt);
    const times = await page.evaluate(() => [window.tarvoPage.firstFrameAt, window.tarvoPage.menuAt]);
    const firstFrameWall = Date.now() - (await page.evaluate((t) => performance.now() - t, times[0]));
    const beforeFirst = [...new Set(fetched.filter((f) => f.at <= firstFrameWall).map((f) => f.url))];
    return { firstFrame: times[0], menu: times[1], beforeFirst };
  } finally {
    await browser.close();
  }
}

// The median cost of a frame over `seconds`: its work until the GPU has drawn it (a read of one
// pixel waits for that), from the page's window.frameCosts.
async function frameCost(page, seconds) {
  await page.evaluate(() => (window.frameCosts = []));
  await page.waitForTimeout(seconds * 1000);
  return page.evaluate(() => {
    const costs = [...window.frameCosts].sort((a, b) => a - b);
    return costs[Math.floor(costs.length / 2)];
  });
}

// The game's frames timed the same way, around the main loop's callback.
const timeGameFrames = () => {
  const pixel = new Uint8Array(4);
  const gl = document.getElementById("canvas").getContext("webgl2");  // the game's own
  let start = 0;
  window.frameCosts = [];
  Module.preMainLoop = () => { start = performance.now(); };
  Module.postMainLoop = () => {
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    window.frameCosts.push(performance.now() - start);
  };
};

const REFERENCE = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{width:100vw;height:100vh;display:block}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById("c");
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext("webgl2", { alpha: false, antialias: false, depth: false, stencil: false });
const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
const p = gl.createProgram();
gl.attachShader(p, shader(gl.VERTEX_SHADER, "#version 300 es\\nin vec2 a; out vec2 u; void main(){ u = a * 0.5 + 0.5; gl_Position = vec4(a, 0, 1); }"));
gl.attachShader(p, shader(gl.FRAGMENT_SHADER, "#version 300 es\\nprecision mediump float; in vec2 u; uniform sampler2D t; uniform vec4 k; out vec4 o; void main(){ o = texture(t, u) * k; }"));
gl.linkProgram(p); gl.useProgram(p);
const b = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, b);
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1,-1, 1,-1, -1,1, 1,1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const tex = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, tex);
const pixels = new Uint8Array(256 * 256 * 4).map((_, i) => (i * 37) & 255);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
gl.enable(gl.BLEND); gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
const k = gl.getUniformLocation(p, "k");
const pixel = new Uint8Array(4);
window.frameCosts = [];
const frame = () => {
  const start = performance.now();
  gl.clearColor(0.02, 0.02, 0.06, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  gl.uniform4f(k, 1, 1, 1, 0.5); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  gl.uniform4f(k, 0.5, 0.8, 1, 0.5); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  window.frameCosts.push(performance.now() - start);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script>`;

async function inPlayFrame(server, work) {
  const browser = await launchPhone(path.join(work, "frames"));
  try {
    const game = browser.pages()[0] || (await browser.newPage());
    await game.goto(server.url + "?no-offline&seed=3");
    await started(game);
    await waitShown(game, "Canvas/Menu");
    await waitShown(game, "SceneSystem/Fade", false);
    const touch = await finger(game);
    await touch.tap(0.5, 0.5);
    await waitShown(game, "Canvas/HUD");
    await game.waitForTimeout(500);
    await game.evaluate(timeGameFrames);
    const gameMs = await frameCost(game, 3);
    const size = await game.evaluate(() => [document.getElementById("canvas").width,
                                            document.getElementById("canvas").height]);
    await game.close();
    const reference = await browser.newPage();
    await reference.route("**/reference.html", (r) => r.fulfill({ body: REFERENCE, contentType: "text/html" }));
    await reference.goto(server.url + "reference.html");
    await reference.waitForTimeout(500);
    const referenceMs = await frameCost(reference, 3);
    return { gameMs, referenceMs, size };
  } finally {
    await browser.close();
  }
}

async function heapAfterTenLevels(server, work) {
  execFileSync(tarvo, ["--headless", "--levels", "10", "--bot", "greedy", "--seed", "9",
                       "--data-dir", path.join(work, "data"), "--replay-out", work], { stdio: "pipe" });
  const recording = await readFile(path.join(work, "tarvo-9.replay"));
  const browser = await launchPhone(path.join(work, "heap"), {
    context: { viewport: { width: 270, height: 480 }, deviceScaleFactor: 2 },
  });
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    await page.route("**/ten.replay", (r) => r.fulfill({ body: recording }));
    await page.goto(server.url + "?no-offline&replay=ten.replay");
    await until(page, "ten levels replayed", () => window.tarvoPage.ended, undefined, 900);
    return await page.evaluate(() => [window.tarvoPage.ended, window.Module.HEAP8.buffer.byteLength]);
  } finally {
    await browser.close();
  }
}

const server = await serve();
const work = await mkdtemp(path.join(os.tmpdir(), "tarvo-web-bench-"));
try {
  const files = await siteFiles();
  const sizes = Object.fromEntries(await Promise.all(files.map(async (f) =>
    [f, { raw: (await stat(path.join(site, f))).size, gzip: await gzipped(path.join(site, f)) }])));
  const visits = [];
  for (let i = 0; i < runs; i++) visits.push(await visit(server, work, i));
  const first = visits[0].beforeFirst.map((u) => u.replace(/^\//, "") || "index.html")
    .filter((f) => sizes[f]);
  const sum = (names) => names.reduce((total, f) => total + sizes[f].gzip, 0);
  const frames = await inPlayFrame(server, work);
  const [ended, heap] = await heapAfterTenLevels(server, work);

  console.log(`Web budgets, ${new Date().toISOString()}, load ${os.loadavg()[0].toFixed(1)}, ${os.cpus().length} cores seen`);
  console.log(`download before the first frame: ${kb(sum(first))} gzipped (${first.join(", ")})`);
  console.log(`download of the whole site:      ${kb(sum(files))} gzipped, ${kb(files.reduce((t, f) => t + sizes[f].raw, 0))} raw`);
  for (const f of files.filter((f) => sizes[f].gzip > 50 * 1024))
    console.log(`  ${f}: ${kb(sizes[f].gzip)} gzipped, ${kb(sizes[f].raw)} raw`);
  console.log(`first frame: median ${median(visits.map((v) => v.firstFrame)).toFixed(0)} ms ` +
              `(${visits.map((v) => v.firstFrame.toFixed(0)).join(", ")})`);
  console.log(`menu:        median ${median(visits.map((v) => v.menu)).toFixed(0)} ms ` +
              `(${visits.map((v) => v.menu.toFixed(0)).join(", ")})`);
  console.log(`in-play frame at ${frames.size.join(" x ")}: ${frames.gameMs.toFixed(2)} ms, reference ` +
              `${frames.referenceMs.toFixed(2)} ms (medians until drawn), ratio ${(frames.gameMs / frames.referenceMs).toFixed(2)}`);
  console.log(`wasm heap after ten levels: ${(heap / 1048576).toFixed(1)} MB (${ended.message})`);
} finally {
  await server.close();
  await rm(work, { recursive: true, force: true });
}
