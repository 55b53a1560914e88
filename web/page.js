// The page: one more front end to the program's core. It hands the core
// the words of a command line and shows what comes back; everything it
// prints comes from the core, and everything it takes from the address
// or the core goes into the page as text, never as markup or code.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const SVG = "http://www.w3.org/2000/svg";

  // ---- the core ---------------------------------------------------------

  let core = null;
  const decoder = new TextDecoder();
  let sink = null; // the writes of the run in progress

  // One run, as the command line's: the words after the program's name.
  function run(words) {
    const m = core;
    const all = ["valfit"].concat(words.map(String));
    const ptrs = all.map((w) => {
      const n = m.lengthBytesUTF8(w) + 1;
      const p = m._malloc(n);
      m.stringToUTF8(w, p, n);
      return p;
    });
    const argv = m._malloc(4 * (all.length + 1));
    ptrs.forEach((p, i) => m.setValue(argv + 4 * i, p, "i32"));
    m.setValue(argv + 4 * all.length, 0, "i32");
    sink = { out: [], err: [] };
    let status;
    try {
      status = m._webrun(all.length, argv);
    } finally {
      ptrs.forEach((p) => m._free(p));
      m._free(argv);
    }
    const text = (chunks) => {
      const all = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
      let at = 0;
      for (const c of chunks) {
        all.set(c, at);
        at += c.length;
      }
      return decoder.decode(all);
    };
    const result = { status, stdout: text(sink.out), stderr: text(sink.err) };
    sink = null;
    return result;
  }

  // ---- words, the address and the controls -------------------------------

  // The fragment holds the words, each encodeURIComponent'd, joined by "&".
  function wordsfromhash() {
    const h = location.hash.slice(1);
    if (h === "") return [];
    return h.split("&").map((w) => {
      try {
        return decodeURIComponent(w);
      } catch (e) {
        return w; // not a valid escape: the word as it stands
      }
    });
  }

  const hashof = (words) => "#" + words.map(encodeURIComponent).join("&");

  // The word as a POSIX shell needs it to arrive unchanged.
  function quote(w) {
    if (/^[A-Za-z0-9_.,+\-\/=:%@]+$/.test(w)) return w;
    return "'" + w.replace(/'/g, "'\\''") + "'";
  }

  // What the controls say of a command line, read as the command line
  // reads its option words: a keyword, and whatever follows it ignored.
  function controlsof(words) {
    const c = { prod: false, e96: false, mix: false, form: "", all: false,
      debug: false, version: false, value: "" };
    for (const w of words) {
      if (w[0] !== "-") {
        c.value = w;
        continue;
      }
      const o = w.slice(1);
      const is = (k) => o.startsWith(k);
      if (is("all")) c.all = true;
      else if (is("csv")) c.form = "-csv";
      else if (is("debug")) c.debug = true;
      else if (is("e96")) c.e96 = true;
      else if (is("e24")) c.e96 = false;
      else if (is("mix")) c.mix = true;
      else if (is("prod")) c.prod = true;
      else if (is("tab")) c.form = "-tab";
      else if (is("version")) c.version = true;
    }
    return c;
  }

  function showcontrols(c) {
    if (document.activeElement !== $("value")) $("value").value = c.value;
    $(c.prod ? "method-prod" : "method-ratio").checked = true;
    $("series").value = c.mix ? "-mix" : c.e96 ? "-e96" : "";
    $(c.form === "-csv" ? "form-csv" : c.form === "-tab" ? "form-tab"
      : "form-plain").checked = true;
    $("all").checked = c.all;
    $("debug").checked = c.debug;
    $("version").checked = c.version;
  }

  // The words the controls stand for, options first.
  function wordsofcontrols() {
    const words = [];
    if ($("method-prod").checked) words.push("-prod");
    if ($("series").value) words.push($("series").value);
    if ($("all").checked) words.push("-all");
    const form = document.querySelector("input[name=form]:checked").value;
    if (form) words.push(form);
    if ($("debug").checked) words.push("-debug");
    if ($("version").checked) words.push("-version");
    const v = $("value").value;
    if (v !== "") words.push(v);
    return words;
  }

  // The same words with the row form replaced: a later -csv or -tab wins
  // over an earlier one, and without either the rows are plain text.
  function inform(words, form) {
    const kept = words.filter((w) => !/^-(csv|tab)/.test(w));
    return form ? kept.concat([form]) : kept;
  }

  // ---- drawing ------------------------------------------------------------

  function svg(name, attrs, text) {
    const e = document.createElementNS(SVG, name);
    for (const k in attrs) e.setAttribute(k, String(attrs[k]));
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // Each row's signed error as a bar, against the window's two bounds. The
  // picture's parts are kept and moved, not made anew, as a person types.
  const chartparts = {};
  const bars = [];
  // Sets an attribute only where its value changes.
  function set(e, name, value) {
    const v = String(value);
    const was = e.was || (e.was = {});
    if (was[name] === v) return;
    was[name] = v;
    if (v === "") e.removeAttribute(name);
    else e.setAttribute(name, v);
  }
  function chart(rows, window) {
    const box = $("chart");
    const bar = 14;
    const top = 18;
    const width = 480;
    const mid = width / 2;
    const span = (width / 2 - 40) / (window > 0 ? window : 1);
    const height = top + rows.length * bar + 6;
    const lo = mid - window * span;
    const hi = mid + window * span;
    if (!chartparts.lo) {
      for (const k of ["lo", "hi", "axis"])
        chartparts[k] = box.appendChild(svg("line", { class: k === "axis" ? "axis" : "bound", y1: 12 }));
      for (const k of ["lotext", "hitext", "zero"])
        chartparts[k] = box.appendChild(svg("text", { y: 10, "text-anchor": "middle" }));
      chartparts.zero.textContent = "0";
    }
    set(box, "viewBox", "0 0 " + width + " " + height);
    const line = (e, x) => {
      set(e, "x1", x);
      set(e, "x2", x);
      set(e, "y2", height);
    };
    line(chartparts.lo, lo);
    line(chartparts.hi, hi);
    line(chartparts.axis, mid);
    set(chartparts.lotext, "x", lo);
    chartparts.lotext.textContent = "\u2212" + window + " %";
    set(chartparts.hitext, "x", hi);
    chartparts.hitext.textContent = "+" + window + " %";
    set(chartparts.zero, "x", mid);
    while (bars.length < rows.length)
      bars.push(box.appendChild(svg("rect", { height: bar - 4 })));
    bars.forEach((rect, i) => {
      if (i >= rows.length) {
        set(rect, "display", "none");
        return;
      }
      const e = parseFloat(rows[i][4]);
      const w = Math.max(Math.abs(e) * span, 1);
      set(rect, "display", "");
      set(rect, "class", e < 0 ? "below" : "above");
      set(rect, "x", e < 0 ? mid - w : mid);
      set(rect, "y", top + i * bar + 2);
      set(rect, "width", w);
    });
    $("chart-title").textContent = "Relative error of each of the " +
      rows.length + " pairs, within \u00b1" + window + " %";
  }

  // Sets the cells of the rows of a table section, reusing those there;
  // shown[i][j] is what cell j of row i shows, so unchanged cells are left.
  function fill(section, rows, tag) {
    const shown = section.shown || (section.shown = []);
    while (section.rows.length > rows.length) {
      section.deleteRow(-1);
      shown.pop();
    }
    rows.forEach((cells, i) => {
      let tr = section.rows[i];
      if (!tr) {
        tr = section.appendChild(document.createElement("tr"));
        shown[i] = [];
      }
      const was = shown[i];
      while (tr.cells.length > cells.length) {
        tr.deleteCell(-1);
        was.pop();
      }
      cells.forEach((text, j) => {
        if (was[j] === text) return;
        let cell = tr.cells[j];
        if (!cell) {
          cell = tr.appendChild(document.createElement(tag));
          if (tag === "th") cell.scope = "col";
        }
        cell.textContent = text;
        was[j] = text;
      });
    });
  }

  // The report as a table: the CSV form's lines, split into its fields.
  function table(csv) {
    const lines = csv.split("\n").filter((l) => l !== "");
    const head = lines.filter((l) => l.startsWith("#"));
    const body = lines.filter((l) => !l.startsWith("#"));
    const columns = (body.shift() || "").split(",");
    const rows = body.map((l) => l.split(","));
    $("caption").textContent = head.join("\n");
    fill($("columns"), [columns], "th");
    fill($("rows"), rows, "td");
    const m = /within (\S+) %/.exec(head.join("\n"));
    chart(rows, m ? parseFloat(m[1]) : 0);
  }

  let words = [];
  let drawn = false;

  function render() {
    const start = performance.now();
    const r = run(words);
    $("cmdline").textContent = ["valfit"].concat(words.map(quote)).join(" ");
    $("status").textContent = "exit status " + r.status;
    const report = r.status === 0;
    $("report").hidden = !report;
    $("message").hidden = report;
    if (report) {
      const csv = inform(words, "-csv");
      const same = csv.length === words.length && csv.every((w, i) => w === words[i]);
      table(same ? r.stdout : run(csv).stdout);
    }
    else $("message").textContent = r.stdout;
    $("trace").hidden = r.stderr === "";
    $("trace-text").textContent = r.stderr;
    $("copied").textContent = "";
    const end = performance.now();
    if (!drawn) {
      drawn = true;
      performance.mark("valfit-first-report");
      document.documentElement.dataset.ready = "1";
    }
    performance.measure("valfit-recompute", { start, end });
  }

  // ---- events -------------------------------------------------------------

  function sethash(push) {
    const h = hashof(words);
    if (location.hash === h || (h === "#" && location.hash === "")) return;
    if (push) location.hash = h;
    else location.replace(h);
  }

  let typing = false; // a burst of keystrokes makes one history entry

  function fromcontrols(push) {
    words = wordsofcontrols();
    sethash(push);
    render();
  }

  function fromhash() {
    const w = wordsfromhash();
    if (w.length === words.length && w.every((x, i) => x === words[i]))
      return;
    words = w;
    showcontrols(controlsof(words));
    render();
  }

  function copy(form) {
    const text = run(inform(words, form)).stdout;
    const done = () => { $("copied").textContent = "Copied."; };
    const fallback = () => {
      const area = document.createElement("textarea");
      area.value = text;
      area.setAttribute("aria-hidden", "true");
      document.body.appendChild(area);
      area.select();
      const ok = document.execCommand("copy");
      document.body.removeChild(area);
      $("copied").textContent = ok ? "Copied." : "Copying was refused.";
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).then(done, fallback);
    else fallback();
  }

  function start(module) {
    core = module;
    window.valfit = (args) => run(Array.from(args || [], String));
    $("loading").hidden = true;
    $("controls").addEventListener("submit", (e) => e.preventDefault());
    $("value").addEventListener("input", () => {
      fromcontrols(!typing);
      typing = true;
    });
    $("value").addEventListener("change", () => { typing = false; });
    for (const id of ["method-ratio", "method-prod", "series", "form-plain",
      "form-csv", "form-tab", "all", "debug", "version"]) {
      $(id).addEventListener("change", () => {
        typing = false;
        fromcontrols(true);
      });
    }
    $("copy-plain").addEventListener("click", () => copy(""));
    $("copy-csv").addEventListener("click", () => copy("-csv"));
    $("copy-tab").addEventListener("click", () => copy("-tab"));
    window.addEventListener("hashchange", fromhash);
    window.addEventListener("popstate", fromhash);
    words = wordsfromhash();
    showcontrols(controlsof(words));
    render();
  }

  /* global createValfit */
  createValfit({
    // A copy of each write: the view is into the core's memory.
    write: (fd, bytes) => {
      if (sink) (fd === 2 ? sink.err : sink.out).push(bytes.slice());
    },
  }).then(start);
})();
