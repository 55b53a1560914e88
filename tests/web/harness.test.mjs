// The browser helper's own test: the problems it collects decide whether
// every page test that promises "no console errors" passes, so a page
// that logs a console error and throws must be reported, and one that
// only logs must not.
//   VALFIT_BROWSER=firefox   the second engine
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { fileURLToPath } from "node:url";
import { launch, open, serve } from "./browser.mjs";

const fixtures = fileURLToPath(new URL("fixtures", import.meta.url));

// The problems of a page once it is ready and what it does next has run.
async function problemsof(browser, url, expected) {
  const problems = [];
  const page = await open(browser, url, problems);
  const until = Date.now() + 5000;
  while (problems.length < expected && Date.now() < until)
    await new Promise((done) => setTimeout(done, 50));
  await new Promise((done) => setTimeout(done, 200)); // nothing more comes
  await page.close();
  return problems;
}

describe("the browser helper", () => {
  let browser;
  let server;
  before(async () => {
    browser = await launch();
    server = await serve(fixtures);
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  it("reports a console error and an uncaught error, and only those", async () => {
    const url = server.url + "problems.html";
    const problems = await problemsof(browser, url, 2);
    assert.equal(problems.length, 2, problems.join("\n"));
    assert.ok(problems.some((p) => p === `${url}: console: fixture: a console error`), problems.join("\n"));
    assert.ok(problems.some((p) => p.startsWith(`${url}: `) && p.endsWith("fixture: an uncaught error")),
      problems.join("\n"));
  });

  it("reports nothing of a page that only logs", async () => {
    const problems = await problemsof(browser, server.url + "clean.html", 0);
    assert.deepEqual(problems, []);
  });
});
