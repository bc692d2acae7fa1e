// The page starts whatever language the browser reports, says so on the page
// when it cannot, and raises no error event on the way: not even the one a
// resize handled inside a ResizeObserver gives.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const { launch, pageUrl } = require("./browser.js");

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
});

// A page whose error and unhandledrejection events are counted from the start.
async function countingPage(options = {}, language = null) {
  const page = await browser.newPage(options);
  await page.addInitScript((tag) => {
    window.errorEvents = [];
    window.addEventListener("error", (event) => window.errorEvents.push(String(event.message)));
    window.addEventListener("unhandledrejection", (event) => window.errorEvents.push(String(event.reason)));
    if (tag !== null) {
      Object.defineProperty(Navigator.prototype, "language", { get: () => tag });
    }
  }, language);
  return page;
}

test("a language tag that Intl refuses falls back to the default one", async () => {
  const page = await countingPage({}, "C");
  await page.goto(pageUrl() + "#explore");
  await page.waitForSelector("#explorer:not([hidden]) .station");
  assert.equal(await page.isVisible("#loading"), false);
  // The numbers in the default language's separator.
  await page.waitForFunction(() => /^0\.\d{4}$/.test(
    document.querySelector("#ex-rows tr td.number")?.textContent || ""));
  assert.deepEqual(await page.evaluate(() => window.errorEvents), []);
  await page.close();
});

test("resizing the explorer raises no error event", async () => {
  const page = await countingPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(pageUrl() + "#explore");
  await page.waitForSelector("#explorer:not([hidden]) .station");
  for (const width of [900, 700, 520, 390, 1100]) {
    await page.setViewportSize({ width, height: 800 });
    await page.waitForTimeout(100);
  }
  // The plot follows the last width.
  const svg = await page.locator("#ex-svg").boundingBox();
  assert.ok(svg.width > 500, JSON.stringify(svg));
  assert.deepEqual(await page.evaluate(() => window.errorEvents), []);
  await page.close();
});

test("a fault before the first screen is shown on the page, not an empty one", async () => {
  const page = await browser.newPage();
  await page.addInitScript(() => {
    const add = window.addEventListener;
    window.addEventListener = function (type, ...rest) {
      if (type === "popstate") {
        throw new Error("history is not available here");
      }
      return add.call(this, type, ...rest);
    };
  });
  await page.goto(pageUrl());
  await page.waitForFunction(() => document.getElementById("loading").textContent.startsWith("The page could not start"));
  assert.equal(await page.locator("#loading").textContent(),
    "The page could not start: history is not available here");
  assert.equal(await page.isVisible("#loading"), true);
  assert.equal(await page.isVisible("#Form1"), false);
  await page.close();
});
