// The page's wiring: each script declares the page globals it uses, only
// those of scripts loaded before it, and no two define the same one;
// checked over the scripts of the built page in the order its index.html
// loads them, as web/CMakeLists.txt lists them, and over scripts it must
// fault.
//   VALFIT_PAGE   the built page's folder (default: build/web/page)
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { scan, wiring } from "./wiring.mjs";

const dir = resolve(process.env.VALFIT_PAGE ?? new URL("../../build/web/page", import.meta.url).pathname);
// The scripts a page of the folder loads, in its order.
const scriptsof = (html) => [...readFileSync(join(dir, html), "utf8").matchAll(/<script src="([^"]+)"/g)]
  .map((m) => ({ name: m[1], source: readFileSync(join(dir, m[1]), "utf8") }));
const pagescripts = scriptsof("index.html");

describe("the page's wiring", () => {
  for (const html of ["index.html", "board.html"])
    it(`is sound in ${html}: every page global used is declared, each from a script loaded before, and defined once`, () => {
      const scripts = scriptsof(html);
      assert.ok(scripts.length >= 3, `the page's scripts, from its ${html}`);
      assert.deepEqual(wiring(scripts), []);
    });

  it("loads the board's own module on the board's page, not the page's core", () => {
    const names = scriptsof("board.html").map((s) => s.name);
    assert.ok(names.includes("valfit-board.js") && names.includes("boardcore.js"), names.join(" "));
    assert.ok(!names.includes("valfit-core.js") && !names.includes("core.js"), names.join(" "));
    const of = Object.fromEntries(scriptsof("board.html").map((s) => [s.name, scan(s.source)]));
    assert.deepEqual(of["valfit-board.js"].defines, ["createValfitBoard"]);
    assert.deepEqual(of["boardcore.js"].defines, ["valfitboardcoremake"]);
  });

  it("finds the globals the page's scripts define and declare", () => {
    const of = Object.fromEntries(pagescripts.map((s) => [s.name, scan(s.source)]));
    assert.deepEqual(of["valfit-core.js"].defines, ["createValfit"]);
    assert.deepEqual(of["facts.js"].defines, ["valfitfacts"]);
    assert.deepEqual(of["core.js"].defines, ["valfitcoremake", "valfitcore"]);
    assert.deepEqual(of["core.js"].declares, ["createValfit", "valfitstockreader"]);
    assert.ok(of["page.js"].declares.includes("valfitcore"));
  });

  it("faults the page's own scripts with a fault planted", () => {
    const last = pagescripts[pagescripts.length - 1];
    const rest = pagescripts.slice(0, -1);
    const undeclared = wiring([...rest, { ...last, source: last.source.replace(/\/\*\s*global\s[^*]*\*\//g, "") }]);
    assert.ok(undeclared.length > 0 && undeclared.every((f) => f.startsWith(`${last.name} uses `)), undeclared.join("\n"));
    const first = wiring([last, ...rest]);
    assert.ok(first.length > 0 && first.every((f) => f.startsWith(`${last.name} declares `) && f.endsWith(" loaded after it")),
      first.join("\n"));
    const core = pagescripts.find((s) => s.name === "core.js");
    assert.deepEqual(wiring([...pagescripts, { ...core, name: "again.js" }]), ["core.js and again.js both define valfitcoremake",
      "core.js and again.js both define valfitcore"]);
  });

  // Scripts it must fault, one fault each, and the same made sound.
  const base = 'var valfita = (function () { return { f: () => 1 }; })();\n';
  const user = (body) => `var valfitb = (function () {\n${body}\n})();\n`;
  const cases = [
    // Sound: valfita declared and used; its name in a string, a comment,
    // a regular expression, a template's text, as a property and as a key
    // is no use.
    [[base, user('  /* global valfita */\n  const t = `valfitb ${valfita.f() / 2} valfitb`;\n' +
      '  const o = { valfitb: 1 }, r = /valfitb"/g; // valfitb\n  return [t, o.valfitb, "valfitb", r, ...[valfita]];')], []],
    [[base, user("  return valfita.f();")], ["b.js uses valfita, which a.js defines, without declaring it"]],
    // A name of its own inside a script is no use of the global.
    [[base, user("  const valfita = 2;\n  return valfita;")], []],
    [[base, user("  return `${valfita.f()}`;")], ["b.js uses valfita, which a.js defines, without declaring it"]],
    [[base, user("  return { x: valfita };")], ["b.js uses valfita, which a.js defines, without declaring it"]],
    [[user("  /* global valfita */\n  return valfita.f();"), base],
      ["a.js declares valfita, which b.js defines, loaded after it"]],
    [[base, base.replace("1", "2")], ["a.js and b.js both define valfita"]],
    [[base, "function valfita() {}\n"], ["a.js and b.js both define valfita"]],
    [[base, user("  /* global valfitc */\n  return valfitc;")], ["b.js declares valfitc, which no page script defines"]],
    [[base, user("  /* global valfita */\n  return 1;")], ["b.js declares valfita but does not use it"]],
    [[base, user("  return `one\n    two`;")], ["b.js has a string or template across lines, which the page's build would change"]],
    [[base, user('  return "one\\\n    two";')], ["b.js has a string or template across lines, which the page's build would change"]],
  ];
  it("faults each script that breaks the wiring, and no sound one", () => {
    for (const [sources, faults] of cases) {
      const scripts = sources.map((source, i) => ({ name: "abc"[i] + ".js", source }));
      assert.deepEqual(wiring(scripts), faults, sources.join("\n----\n"));
    }
  });
});
