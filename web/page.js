// The page: one more front end to the program's core. It hands the core
// the words of a command line and shows what comes back; everything it
// prints comes from the core, and everything it takes from the address
// or the core goes into the page as text, never as markup or code.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  /* global valfitwords, valfitdraw, valfitmeant, valfitcircuits, valfitcircuitview */
  const W = valfitwords;
  const C = valfitcircuits;
  const CV = valfitcircuitview;

  // ---- the core ---------------------------------------------------------

  let core = null;
  const decoder = new TextDecoder();
  let sink = null; // the writes of the run in progress

  // One run, as the command line's: the words after the program's name.
  function run(words) {
    const m = core;
    const all = ["valfit"].concat(words);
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

  // ---- the controls -------------------------------------------------------

  // The circuit chosen, as asked of the core ({ s, inputs, and word,
  // problem or missing }), or null for a bare ratio or product.
  let circuit = null;
  const ask = (s) => s && { s, ...C.ask(s, (t) => valfitmeant.read(t).number) };

  // What the controls are set to, as the words' functions take it; for a
  // circuit, the value is the word it asks the core.
  function readcontrols() {
    return {
      prod: !circuit && $("method-prod").checked,
      e96: $("series").value === "-e96",
      mix: $("series").value === "-mix",
      form: document.querySelector("input[name=form]:checked").value,
      all: $("all").checked,
      debug: $("debug").checked,
      version: $("version").checked,
      value: circuit ? circuit.word ?? "" : $("value").value,
    };
  }

  // The circuit's form in place of the value field, its rows in place of
  // the bare pairs.
  function showcircuit() {
    document.querySelector("main").classList.toggle("circuit", circuit !== null);
    if (!circuit) return;
    $("method-circuit").checked = true;
    CV.show(circuit.s);
    CV.problem(circuit.problem);
  }

  // Every control, the field too, even with the cursor in it: after a move
  // back or forward the field must show the words being run.
  function showcontrols(c) {
    $("value").value = c.value;
    $(c.prod ? "method-prod" : "method-ratio").checked = true;
    $("series").value = c.mix ? "-mix" : c.e96 ? "-e96" : "";
    $(c.form === "-csv" ? "form-csv" : c.form === "-tab" ? "form-tab"
      : "form-plain").checked = true;
    $("all").checked = c.all;
    $("debug").checked = c.debug;
    $("version").checked = c.version;
  }

  // ---- the report -----------------------------------------------------------

  let words = [];
  let drawn = false;
  const unrunnable = "A word holds the character NUL (%00), which no command line can hold: nothing was run.";

  // The page's own line under an error of the command line: what to change.
  function help(status, c) {
    if (circuit) return C.outside(circuit.s.kind, status);
    const what = c.prod ? "product" : "ratio";
    switch (status) {
      case 2: return "A word that starts with \u201c-\u201d is read as an option, and one of them is not an option the command line knows.";
      case 3: return "The value was read as zero, or as no number: zero has no " + what + ". Give a positive value, such as 3.1623.";
      case 4: return "The value is negative: a " + what + " of two preferred numbers is always positive. Leave out the \u201c-\u201d.";
      case 5: return "The value is 1.0e8 or above: give one below 1.0e8.";
      case 6: return "The value is below 1.0e-8: give 1.0e-8 or more.";
      case 7: return "The E192 series is not available: choose E24, E96 or the mix.";
      default: return "";
    }
  }

  let notevalue = () => {};
  let said = ""; // the error last announced

  function render() {
    const start = performance.now();
    notevalue();
    if (!core) return; // start() renders once the core is there
    const c = W.controlsof(words);
    $("copied").textContent = "";
    // A command line's words end at NUL: such a word cannot be run. Nor is
    // anything run for a circuit whose fields give no ratio: the page says
    // what to change.
    const asked = !circuit || circuit.word;
    const runnable = asked && W.runnable(words);
    for (const id of ["copy-plain", "copy-csv", "copy-tab"]) $(id).disabled = !runnable;
    const r = runnable ? run(words) : { status: null, stdout: "", stderr: "" };
    $("cmdline").textContent = asked ? W.commandline(words) : "";
    $("status").textContent = runnable ? "exit status " + r.status : "not run";
    const report = r.status === 0;
    const failed = !runnable || r.status > 1;
    const empty = words.length === 0 && !circuit;
    $("start").hidden = !empty;
    $("command").hidden = empty;
    $("report").hidden = !report;
    $("printed").hidden = !report;
    $("message").hidden = report || failed || empty;
    if (report) {
      $("printed").textContent = r.stdout;
      const csv = W.inform(words, "-csv");
      const same = csv.length === words.length && csv.every((w, i) => w === words[i]);
      const rows = valfitdraw.table(same ? r.stdout : run(csv).stdout);
      if (circuit) CV.rows(circuit.s, circuit.inputs, circuit.word, rows);
    }
    else if (!failed) $("message").textContent = r.stdout;
    // An error is said once, where a screen reader hears it, and marks the
    // field where the value is at fault.
    // The box shows the message without its closing blank line; the copies
    // keep the bytes.
    const now = failed ? (runnable ? r.stdout.replace(/\n+$/, "") : asked ? unrunnable : unasked(circuit)) : "";
    const line = failed && runnable ? help(r.status, c) : "";
    if (now + line !== said) {
      said = now + line;
      $("failure-said").textContent = now;
      $("failure-help").textContent = line;
      $("failure").classList.toggle("shown", failed);
    }
    // For a circuit, the field of what it gives is at fault.
    const field = circuit ? $("circuit-" + C.kinds[circuit.s.kind].target) : $("value");
    if (failed && r.status >= 3 && r.status <= 6) field.setAttribute("aria-invalid", "true");
    else if (!circuit) field.removeAttribute("aria-invalid");
    $("trace").hidden = r.stderr === "";
    $("trace-text").textContent = r.stderr;
    const end = performance.now();
    if (!drawn) {
      drawn = true;
      performance.mark("valfit-first-report");
      document.documentElement.dataset.ready = "1";
    }
    performance.measure("valfit-recompute", { start, end });
  }

  const unasked = (c) => c.problem ? c.problem.text : "Enter " + c.missing.join(" and ") + ".";

  // ---- events ---------------------------------------------------------------

  // The address: a circuit's words, if any, ahead of the command line's.
  function address() {
    const h = W.hashof(words);
    if (!circuit) return h;
    return "#" + C.words(circuit.s).concat(h === "#" ? [] : [h.slice(1)]).join("&");
  }

  function sethash(push) {
    const h = address();
    if (location.hash === h || (h === "#" && location.hash === "")) return;
    if (push) location.hash = h;
    else location.replace(h);
  }

  let typing = false; // a burst of keystrokes makes one history entry

  function fromcontrols(push) {
    circuit = $("method-circuit").checked ? ask(CV.read()) : null;
    words = W.wordsofcontrols(readcontrols());
    showcircuit();
    sethash(push);
    render();
  }

  // The words of the address; a circuit's are asked of the core anew, its
  // value word and option words the controls' again.
  function fromhash(force) {
    const a = C.fromaddress(location.hash);
    let w = W.wordsfromhash(a.rest);
    if (force !== true) {
      if (!a.circuit && !circuit && w.length === words.length && w.every((x, i) => x === words[i]))
        return;
      if (a.circuit && location.hash === address()) return;
    }
    circuit = ask(a.circuit);
    if (circuit) w = W.wordsofcontrols({ ...W.controlsof(w), prod: false, value: circuit.word ?? "" });
    words = w;
    typing = false;
    // The value field keeps its own text beside a circuit.
    showcontrols({ ...W.controlsof(words), ...(circuit && { value: $("value").value }) });
    showcircuit();
    if (circuit) sethash(false);
    render();
  }

  function copy(form) {
    const text = run(W.inform(words, form)).stdout;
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
    window.valfit = (args) => {
      if (!Array.isArray(args) || !args.every((w) => typeof w === "string"))
        throw new TypeError("valfit takes the words of a command line as an array of strings, as in valfit([\"-prod\", \"159.15\"])");
      return run(args);
    };
    $("loading").hidden = true;
    $("usage").textContent = run([]).stdout;
    render();
  }

  // The controls, a circuit's form and the field's note set from the
  // address before the core has loaded, so that nothing above the answer
  // moves when it comes.
  function prepare() {
    $("controls").addEventListener("submit", (e) => e.preventDefault());
    CV.build();
    // The value field and a circuit's fields.
    const fields = [$("value"), ...$("circuit").querySelectorAll("input")];
    for (const field of fields) {
      field.addEventListener("input", () => {
        fromcontrols(!typing);
        typing = true;
      });
      field.addEventListener("change", () => { typing = false; });
    }
    for (const id of ["method-ratio", "method-prod", "method-circuit", "series", "form-plain",
      "form-csv", "form-tab", "all", "debug", "version", "circuit-kind", "circuit-decade",
      "circuit-codes"]) {
      $(id).addEventListener("change", () => {
        typing = false;
        fromcontrols(true);
      });
    }
    const notes = fields.map((f) => valfitdraw.fieldnote(f, $(f.id + "-note"), () => {
      typing = false;
      fromcontrols(true);
    }));
    notevalue = () => notes.forEach((n) => n());
    $("copy-plain").addEventListener("click", () => copy(""));
    $("copy-csv").addEventListener("click", () => copy("-csv"));
    $("copy-tab").addEventListener("click", () => copy("-tab"));
    window.addEventListener("hashchange", fromhash);
    window.addEventListener("popstate", fromhash);
    fromhash(true);
    document.documentElement.dataset.prepared = "1";
  }

  prepare();
  /* global createValfit */
  createValfit({
    // A copy of each write: the view is into the core's memory.
    write: (fd, bytes) => {
      if (sink) (fd === 2 ? sink.err : sink.out).push(bytes.slice());
    },
  }).then(start);
})();
