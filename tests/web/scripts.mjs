// The page's own scripts that touch no document (its words and quoting,
// its address, its value note, its circuits, its way into the core, the
// core itself),
// loaded from the built page as the page loads them, as classic scripts
// in its order, for the tests to call; and the shell's reading of a
// command line the page shows.
//   VALFIT_PAGE   the built page's folder (default: build/web/page)
//   VALFIT_BIN    the native valfit (default: build/ci/valfit)
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createContext, runInContext } from "node:vm";

export const dir = resolve(process.env.VALFIT_PAGE ?? new URL("../../build/web/page", import.meta.url).pathname);
// The scripts the page loads, in its order, from its index.html.
export const pagescripts = [...readFileSync(join(dir, "index.html"), "utf8")
  .matchAll(/<script src="([^"]+)"/g)].map((m) => m[1]);
// Those of them the tests load: all but the ones that work the document.
const documents = ["dom.js", "draw.js", "schematic.js", "stockview.js", "circuitview.js", "page.js", "boardview.js"];
const documentless = pagescripts.filter((f) => !documents.includes(f));
// The board's page's scripts, in its order, from its board.html where
// the page has one, else the ones board.js reads; the tests load those
// that touch no document, in a realm of their own.
const boardpage = join(dir, "board.html");
export const boardscripts = existsSync(boardpage)
  ? [...readFileSync(boardpage, "utf8").matchAll(/<script src="([^"]+)"/g)].map((m) => m[1])
  : ["facts.js", "decimal.js", "rational.js", "meant.js", "circuittable.js", "circuitfigures.js", "circuitrows.js",
    "circuitfields.js", "board.js"];
export const boardrealm = createContext({ TextDecoder, WebAssembly, atob, console });
for (const file of boardscripts.filter((f) => !documents.includes(f)))
  runInContext(readFileSync(join(dir, file), "utf8"), boardrealm, { filename: file });
// A realm of their own for the scripts, over the facts of the core that
// facts.js holds, or over others.
function realm(facts) {
  const context = createContext({ TextDecoder, WebAssembly, atob, console });
  if (facts) context.valfitfacts = facts;
  for (const file of documentless.filter((f) => !(facts && f === "facts.js")))
    runInContext(readFileSync(join(dir, file), "utf8"), context, { filename: file });
  runInContext("valfitcore.load()", context);
  return context;
}
const context = realm();
// Their functions and data, results and data copied into this realm, so
// that they compare as the tests' own arrays and objects do (data that
// holds functions stays as it is).
const copied = (r) => {
  if (r === null || typeof r !== "object") return r;
  try {
    return structuredClone(r);
  } catch {
    return r;
  }
};
const here = (ns) => Object.fromEntries(Object.entries(ns).map(([k, f]) =>
  [k, typeof f === "function" ? (...a) => copied(f(...a)) : copied(f)]));
export const core = here(runInContext("valfitcore", context));
export const facts = copied(runInContext("valfitfacts", context));
export const words = here(runInContext("valfitwords", context));
export const decimal = here(runInContext("valfitdecimal", context));
export const circuits = here(runInContext("valfitcircuits", context));
export const address = here(runInContext("valfitaddress", context));
export const board = here(runInContext("valfitboard", boardrealm));
// The board's module and its way in, loaded as the board's page loads
// them, where the page has them; else null.
export const boardcore = runInContext("typeof valfitboardcoremake === 'function' && typeof createValfitBoard === 'function'",
  boardrealm) ? here(runInContext("(() => { const c = valfitboardcoremake(); c.load(); return c; })()", boardrealm)) : null;
const note = runInContext("(t) => valfitmeant.note(t, valfitcore.read)", context);
// The value note as the page makes it, with the core's reading.
export const meant = { ...here(runInContext("valfitmeant", context)), note: (t) => copied(note(t)),
  read: core.read };

// The native command line's run of these words (VALFIT_BIN, default
// build/ci/valfit): what the page's runs are held against.
const bin = resolve(process.env.VALFIT_BIN ?? "build/ci/valfit");
export function native(words) {
  const r = spawnSync(bin, words, { encoding: "utf8" });
  if (r.error) throw r.error;
  return { status: r.status, stdout: r.stdout, stderr: r.stderr };
}

// The page's words, value note and circuits over other facts than the
// core's: what the page would make of a core that said otherwise.
export function overfacts(facts) {
  const c = realm(facts);
  return { words: here(runInContext("valfitwords", c)), circuits: here(runInContext("valfitcircuits", c)),
    note: (t) => copied(runInContext("(t) => valfitmeant.note(t, valfitcore.read)", c)(t)) };
}

// The words bash makes of a shown command line "valfit ...", in a UTF-8
// locale, as a person pasting it runs it; in a folder of its own, where a
// word that escaped its quotes can do no harm.
const scratch = mkdtempSync(join(tmpdir(), "valfit-bash-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));
export function bashwords(line) {
  const r = spawnSync("bash", ["-c", `set -- ${line.replace(/^valfit ?/, "")}; for w; do printf '%s\\0' "$w"; done`],
    { encoding: "utf8", cwd: scratch, env: { LANG: "C.UTF-8", PATH: process.env.PATH } });
  if (r.status !== 0) throw new Error(`bash: ${r.stderr}`);
  return r.stdout === "" ? [] : r.stdout.slice(0, -1).split("\0");
}
