// The same recording plays to the same ends in the desktop build and in the page: a desktop
// run of the greedy bot is recorded, then fed to the page, which plays it back and checks each
// attempt's decision frame, ring angle, result and saved profile against it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtemp, readFile, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { gunzipSync, gzipSync } from "node:zlib";
import { after, before, test } from "node:test";
import { launchPhone, root, serve, until } from "../../tools/webdriver/browser.js";

const tarvo = process.env.TARVO_DESKTOP || path.join(root, "build/debug/app/tarvo");
let server;
let work;

before(async () => {
  server = await serve();
  work = await mkdtemp(path.join(os.tmpdir(), "tarvo-web-replay-"));
});

after(async () => {
  if (server) await server.close();
  if (work) await rm(work, { recursive: true, force: true });
});

test("a desktop recording of two levels plays to the same ends in the page, and a changed one does not", async () => {
  execFileSync(tarvo, ["--headless", "--levels", "2", "--bot", "greedy", "--seed", "5",
                       "--data-dir", path.join(work, "data"), "--replay-out", work],
               { stdio: "pipe" });
  const recording = await readFile(path.join(work, "tarvo-5.replay"));
  // The first attempt's ring angle at its decision, one degree off what the desktop saw.
  const text = gunzipSync(recording).toString("utf8");
  const changedText = text.replace(/("attempt":1,"decided":\d+,"ring":)(-?[\d.]+)/,
                                   (_, head, angle) => head + (Number(angle) + 1).toFixed(1));
  assert.notEqual(changedText, text);
  const changed = gzipSync(Buffer.from(changedText, "utf8"));
  // Half the recorded 1080 x 1920 screen, where the touches land on the same canvas points.
  const browser = await launchPhone(path.join(work, "profile"), {
    context: { viewport: { width: 270, height: 480 }, deviceScaleFactor: 2 },
  });
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    let body = recording;
    await page.route("**/desktop.replay", (route) =>
      route.fulfill({ body, contentType: "application/octet-stream" }));
    const play = async () => {
      await page.goto(server.url + "?no-offline&replay=desktop.replay");
      await until(page, "the replay's end", () => window.tarvoPage.ended, undefined, 600);
      return page.evaluate(() => [window.tarvoPage.ended,
                                  window.tarvoPage.log.filter((l) => /Replay/.test(l))]);
    };
    const [ended, log] = await play();
    assert.deepEqual(ended, { code: 0, message: "Replay: 2 attempts ended as recorded" },
                     log.join("\n"));
    body = changed;
    const [endedChanged, logChanged] = await play();
    assert.equal(endedChanged.code, 1, logChanged.join("\n"));
    assert.match(logChanged.join("\n"), /attempt 1/i);
  } finally {
    await browser.close();
  }
});
