// Headless Chromium for the page's tests and benchmark, or Firefox where
// VALFIT_BROWSER=firefox asks for the second engine, and a static server
// for the page over HTTP. Chromium is the one on PATH, or the one
// VALFIT_CHROMIUM names; Firefox is Debian's firefox-esr, or the one
// VALFIT_FIREFOX names, driven over WebDriver BiDi.
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import puppeteer from "puppeteer-core";

export const firefox = process.env.VALFIT_BROWSER === "firefox";

// The first of names on PATH.
function onpath(names, missing) {
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error(missing);
}

export function chromiumpath() {
  return process.env.VALFIT_CHROMIUM || onpath(["chromium", "chromium-browser", "google-chrome"],
    "no chromium on PATH (apt-get install chromium), or set VALFIT_CHROMIUM");
}

export function firefoxpath() {
  return process.env.VALFIT_FIREFOX || onpath(["firefox-esr", "firefox"],
    "no firefox-esr on PATH (apt-get install firefox-esr), or set VALFIT_FIREFOX");
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), firefox ? "valfit-firefox-" : "valfit-chromium-"));
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update",
    "--disable-sync"];
  // Chromium refuses to start as root with its sandbox on; users of the
  // page are not root, so only then is it turned off.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  // The profile is the browser's home too: what it writes beside its
  // profile (crash reports, Downloads, caches) goes with it, not into
  // the contributor's home.
  const env = { ...process.env, HOME: profile, XDG_CONFIG_HOME: join(profile, ".config"),
    XDG_CACHE_HOME: join(profile, ".cache"), XDG_DATA_HOME: join(profile, ".local", "share") };
  const browser = await puppeteer.launch(firefox
    ? { browser: "firefox", executablePath: firefoxpath(), headless: true, userDataDir: profile, env }
    : { executablePath: chromiumpath(), headless: true, userDataDir: profile, args, env });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
  ".css": "text/css", ".svg": "image/svg+xml", ".png": "image/png" };

// Serves the files of dir, and nothing above it, on a free local port.
export function serve(dir) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname));
    const file = join(dir, path === "/" ? "index.html" : path);
    if (!file.startsWith(dir)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = readFileSync(file);
      res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// A page of the browser at url, once the page is ready. Console errors and
// uncaught exceptions go to problems; what the copy buttons copy, to
// window.__copied.
export async function open(browser, url, problems) {
  const page = await browser.newPage();
  const where = url.length > 100 ? url.slice(0, 100) + "..." : url;
  const cut = (t) => t.length > 300 ? t.slice(0, 300) + "..." : t;
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`${where}: console: ${cut(m.text())}`);
  });
  page.on("pageerror", (e) => problems.push(`${where}: ${cut(e.message)}`));
  await page.evaluateOnNewDocument(() => {
    window.__copied = [];
    Object.defineProperty(navigator, "clipboard", { value: {
      writeText: (t) => { window.__copied.push(t); return Promise.resolve(); },
    } });
  });
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return page;
}

const axe = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// What axe finds wrong in the page as it stands, one line each.
export async function violations(page) {
  // The page's policy admits no script element; evaluating the source
  // works, once for each document.
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(axe);
  // No preload: axe would fetch the style sheets, which the policy forbids.
  return page.evaluate(async () => (await window.axe.run({ preload: false })).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
}

// Empties a text field as a person does: all of it selected, then erased.
export async function clearfield(page, field) {
  await field.focus();
  await page.keyboard.down("Control");
  await page.keyboard.press("KeyA");
  await page.keyboard.up("Control");
  await page.keyboard.press("Backspace");
}

// A move back or forward through the page's history, once the page has
// taken it in. Over WebDriver BiDi a move within one document never ends
// as a navigation, so there the page's own history is asked.
export async function move(page, way) {
  if (!firefox) {
    await (way === "back" ? page.goBack() : page.goForward());
    return;
  }
  await page.evaluate((way) => new Promise((done) => {
    addEventListener("popstate", () => setTimeout(done, 0), { once: true });
    if (way === "back") history.back();
    else history.forward();
  }), way);
}

// Counts the page's layout shifts from its start, as Lighthouse adds them
// up (a shift right after input is the person's own): call before the
// page is loaded; shifted(page) is the sum so far.
export async function countshifts(page) {
  await page.evaluateOnNewDocument(() => {
    window.__shift = 0;
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) if (!e.hadRecentInput) window.__shift += e.value;
    }).observe({ type: "layout-shift", buffered: true });
  });
}

export const shifted = (page) => page.evaluate(() => window.__shift);
