// The words of a command line: the controls stand for them, and the
// shown command line quotes them. Pure functions of their arguments,
// nothing of the document.
"use strict";

var valfitwords = (function () {
  // Characters a reader of the shown line would not see as themselves:
  // controls, bidirectional and other invisible format characters, line
  // and paragraph separators, halves of a surrogate pair.
  const unseen = /[\p{Cc}\p{Cf}\p{Cs}\p{Zl}\p{Zp}]/u;

  // One character of a $'...' word: unseen ones as \uXXXX escapes.
  function escaped(ch) {
    if (ch === "\\" || ch === "'") return "\\" + ch;
    if (!unseen.test(ch)) return ch;
    const code = ch.codePointAt(0);
    return code > 0xffff ? "\\U" + code.toString(16).padStart(8, "0")
      : "\\u" + code.toString(16).padStart(4, "0");
  }

  // The word as bash needs it to arrive unchanged, and as a person can
  // read it: plain where nothing in it is special to the shell, in single
  // quotes where something is, and in $'...' with escapes where a
  // character would not show as itself.
  function quote(w) {
    if (/^[A-Za-z0-9_.,+\-\/=:%@]+$/.test(w)) return w;
    if (unseen.test(w)) return "$'" + Array.from(w, escaped).join("") + "'";
    return "'" + w.replace(/'/g, "'\\''") + "'";
  }

  const commandline = (words) => ["valfit"].concat(words.map(quote)).join(" ");

  // A word the command line cannot be handed: its arguments end at NUL.
  const runnable = (words) => words.every((w) => !w.includes("\0"));

  // The bits of the option word after these words, as the command line
  // sets and clears them (its table, in facts.js): an option word takes
  // the first row whose keyword it starts with, whatever follows ignored.
  /* global valfitfacts */
  const F = valfitfacts;
  const rowof = (w) => w[0] === "-" ? F.options.find((o) => w.startsWith(o.keyword, 1)) : undefined;
  const flagsof = (words) => words.reduce((f, w) => {
    const o = rowof(w);
    return o ? (f | o.set) & ~o.clear : f;
  }, 0);

  // What the controls say of a command line, read as the command line
  // reads its option words. The last value word is the value, as for the
  // command line.
  function controlsof(words) {
    const f = flagsof(words);
    const on = (name) => (f & F.flags[name]) !== 0;
    const value = words.filter((w) => w[0] !== "-").pop() ?? "";
    return { prod: on("prod"), e96: on("e96"), mix: on("mix"),
      form: on("csv") ? "-csv" : on("tab") ? "-tab" : "",
      all: on("all"), debug: on("debug"), version: on("version"), value };
  }

  // The words the controls stand for, options first, in this order.
  function wordsofcontrols(c) {
    const words = [];
    if (c.prod) words.push("-prod");
    if (c.mix) words.push("-mix");
    else if (c.e96) words.push("-e96");
    if (c.all) words.push("-all");
    if (c.form) words.push(c.form);
    if (c.debug) words.push("-debug");
    if (c.version) words.push("-version");
    if (c.value !== "") words.push(c.value);
    return words;
  }

  // The same words with the row form replaced: any word the command line
  // reads as setting or clearing a row form goes, and without a form the
  // rows are plain text.
  function inform(words, form) {
    const forms = F.flags.csv | F.flags.tab;
    const kept = words.filter((w) => {
      const o = rowof(w);
      return !o || ((o.set | o.clear) & forms) === 0;
    });
    return form ? kept.concat([form]) : kept;
  }

  return { quote, commandline, runnable, controlsof,
    wordsofcontrols, inform };
})();
