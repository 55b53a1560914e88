// The page's own pure scripts (its words and quoting, its value note),
// loaded as the page loads them, as classic scripts, for the tests to
// call; and the shell's reading of a command line the page shows.
//   VALFIT_PAGE   the page's folder (default: the sources in web/)
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createContext, runInContext } from "node:vm";

export const dir = resolve(process.env.VALFIT_PAGE ?? new URL("../../web", import.meta.url).pathname);
const context = createContext({});
for (const file of ["words.js", "meant.js", "circuit.js"])
  runInContext(readFileSync(join(dir, file), "utf8"), context, { filename: file });
// Their functions, their results copied into this realm, so that they
// compare as the tests' own arrays and objects do.
const here = (ns) => Object.fromEntries(Object.entries(ns).filter(([, f]) => typeof f === "function")
  .map(([k, f]) => [k, (...a) => {
    const r = f(...a);
    return r !== null && typeof r === "object" ? structuredClone(r) : r;
  }]));
export const words = here(runInContext("valfitwords", context));
export const meant = here(runInContext("valfitmeant", context));
export const circuits = here(runInContext("valfitcircuits", context));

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
