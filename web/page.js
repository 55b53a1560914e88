// The page: one more front end to the program's core. It hands the core
// the words of a command line and shows what comes back; everything it
// prints comes from the core, and everything it takes from the address
// or the core goes into the page as text, never as markup or code.
"use strict";

(function () {
  /* global valfitdom, valfitwords, valfitaddress, valfitdraw, valfitcircuitview */
  const { $ } = valfitdom;
  const W = valfitwords;
  const A = valfitaddress;
  const CV = valfitcircuitview;

  // ---- the core ---------------------------------------------------------

  /* global valfitcore, valfitfacts */
  const core = valfitcore;
  const run = core.run;
  const S = valfitfacts.status;
  const named = valfitfacts.series; // the series' names, the core's

  // ---- the controls -------------------------------------------------------

  // The circuit chosen, as asked of the core ({ s, inputs, and word,
  // problem or missing }), or null for a bare ratio or product.
  let circuit = null;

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
    $("rows-as-legend").textContent = circuit ? "The ratio rows below, as the command line prints them"
      : "Rows as the command line prints them";
    if (!circuit) {
      // A series of the circuits alone gives a bare ratio E24's words.
      if ($("series").selectedOptions[0].classList.contains("circuit-only")) $("series").value = "";
      return;
    }
    $("method-circuit").checked = true;
    CV.show(circuit.s);
    CV.told(circuit);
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
    if (circuit) return CV.outside(circuit, status);
    const what = c.prod ? "product" : "ratio";
    const { lowest, above } = valfitfacts;
    switch (status) {
      case S.badoption: return "A word that starts with \u201c-\u201d is read as an option, and one of them is not an option the command line knows.";
      case S.badvalue: return "The value was read as zero, or as no number: zero has no " + what + ". Give a positive value, such as 3.1623.";
      case S.negative: return "The value is negative: a " + what + " of two preferred numbers is always positive. Leave out the \u201c-\u201d.";
      case S.toolarge: return "The value is " + above + " or above: give one below " + above + ".";
      case S.toosmall: return "The value is below " + lowest + ": give " + lowest + " or more.";
      case S.notyet: return "The E192 series is not available: choose " + named.e24 + ", " + named.e96 + " or " +
        named.mix + ".";
      default: return "";
    }
  }

  // The other series whose best design gives the circuit's quantity more
  // closely than the chosen series' first row: { name, row, hash }, or
  // null. The design search's best row of each, by its word for the
  // series: the command line's first row of a series need not be it.
  const series = [[named.e24, { e96: false, mix: false }, "E24"], [named.e96, { e96: true, mix: false }, "E96"],
    [named.mix, { e96: false, mix: true }, "mix"]];
  function closer(c, first) {
    let best = null;
    for (const [name, s, word] of series) {
      if (word === CV.serieswordof(circuit, c)) continue;
      const row = CV.best(circuit, word);
      if (row && Math.abs(row.error) < Math.abs(first.error) - 1e-12 && (!best || Math.abs(row.error) < Math.abs(best.row.error)))
        best = { name, row, hash: A.hashfor(W.wordsofcontrols({ ...c, ...s }), { ...circuit.s, series: undefined }) };
    }
    return best;
  }

  // The statuses where the value is at fault.
  const valuefault = [S.badvalue, S.negative, S.toolarge, S.toosmall];

  let notevalue = () => {};
  let said = ""; // the error last announced

  function render() {
    const start = performance.now();
    notevalue();
    const c = W.controlsof(words);
    $("copied").textContent = "";
    // A command line's words end at NUL: such a word cannot be run. Nor is
    // anything run for a circuit whose fields give no ratio: the page says
    // what to change.
    const asked = !circuit || circuit.word;
    const runnable = asked && W.runnable(words);
    for (const id of ["copy-plain", "copy-csv", "copy-tab", "copy-parts", "copy-parts-csv"]) $(id).disabled = !runnable;
    const r = runnable ? core.report(words) : { status: null, stdout: "", stderr: "", rows: null };
    $("cmdline").textContent = asked ? W.commandline(words) : "";
    $("status").textContent = runnable ? "exit status " + r.status : "not run";
    const report = r.status === S.done;
    // Fields still empty are no failure: the form says what to enter.
    const failed = !(circuit && circuit.missing) && (!runnable || (r.status !== S.done && r.status !== S.usage));
    const empty = words.length === 0 && !circuit;
    $("start").hidden = !empty;
    $("command").hidden = empty;
    $("report").hidden = !report;
    $("printed").hidden = !report;
    $("message").hidden = report || failed || empty || !runnable;
    if (report) {
      $("printed").textContent = r.stdout;
      // A circuit reads the rows in its own table; the bare pairs' table,
      // hidden beside it, is not drawn.
      if (circuit) {
        // The design search's designs, as many as the command line's rows.
        // With a third part no other series is searched for a closer row.
        CV.search(circuit, CV.serieswordof(circuit, c), Math.min(200, Math.max(1, r.rows.rows.length)), (d) => {
          const read = CV.rows(circuit, d.rows, r.rows.rows[0]);
          CV.better(circuit, read[0], read.length && !circuit.s.third ? closer(c, read[0]) : null);
        });
      } else valfitdraw.table(r.rows);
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
    const field = circuit ? CV.fault(circuit) : $("value");
    if (failed && valuefault.includes(r.status)) field.setAttribute("aria-invalid", "true");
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

  const unasked = (c) => c.problem.text;

  // ---- events ---------------------------------------------------------------

  // The address of what is shown.
  const address = () => A.hashfor(words, circuit && circuit.s);

  function sethash(push) {
    const h = address();
    if (location.hash === h || (h === "#" && location.hash === "")) return;
    if (push) location.hash = h;
    else location.replace(h);
  }

  let typing = false; // a burst of keystrokes makes one history entry

  function fromcontrols(push) {
    circuit = $("method-circuit").checked ? CV.ask(CV.read()) : null;
    words = W.wordsofcontrols(readcontrols());
    circuit = CV.check(circuit, W.controlsof(words));
    showcircuit();
    sethash(push);
    render();
  }

  // The words of the address; a circuit's are asked of the core anew, its
  // value word and option words the controls' again.
  function fromhash(force) {
    const a = A.read(location.hash);
    let w = a.words;
    if (force !== true) {
      if (!a.circuit && !circuit && w.length === words.length && w.every((x, i) => x === words[i]))
        return;
      if (a.circuit && location.hash === address()) return;
    }
    circuit = CV.ask(a.circuit);
    if (circuit) w = W.wordsofcontrols({ ...W.controlsof(w), prod: false, value: circuit.word ?? "" });
    circuit = CV.check(circuit, W.controlsof(w));
    words = w;
    typing = false;
    // The value field keeps its own text beside a circuit.
    showcontrols({ ...W.controlsof(words), ...(circuit && { value: $("value").value }) });
    showcircuit();
    if (circuit) sethash(false);
    render();
  }

  function copy(form) {
    copytext(run(W.inform(words, form)).stdout);
  }

  function copytext(text) {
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

  function start() {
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
  // address. The core is compiled as it loads, so this comes before the
  // page's first layout, and nothing moves when the answer comes.
  function prepare() {
    $("controls").addEventListener("submit", (e) => e.preventDefault());
    CV.build();
    // The value field and a circuit's fields.
    const fields = [$("value"), ...$("circuit").querySelectorAll("input, textarea")];
    const notefields = [$("value")];
    for (const field of fields) {
      field.addEventListener("input", () => {
        fromcontrols(!typing);
        typing = true;
      });
      field.addEventListener("change", () => { typing = false; });
    }
    for (const id of ["method-ratio", "method-prod", "method-circuit", "series", "form-plain",
      "form-csv", "form-tab", "all", "debug", "version", "circuit-kind", "circuit-decade",
      "circuit-codes", "circuit-size", "circuit-tol", "circuit-vreftol", "circuit-power", "circuit-third"]) {
      $(id).addEventListener("change", () => {
        typing = false;
        fromcontrols(true);
      });
    }
    const notes = notefields.map((f) => valfitdraw.fieldnote(f, $(f.id + "-note"), () => {
      typing = false;
      fromcontrols(true);
    }));
    notevalue = () => notes.forEach((n) => n());
    $("copy-plain").addEventListener("click", () => copy(""));
    $("copy-csv").addEventListener("click", () => copy("-csv"));
    $("copy-tab").addEventListener("click", () => copy("-tab"));
    $("copy-parts").addEventListener("click", () => copytext(CV.parts(W.commandline(words)).text));
    $("copy-parts-csv").addEventListener("click", () => copytext(CV.parts(W.commandline(words)).csv));
    window.addEventListener("hashchange", fromhash);
    window.addEventListener("popstate", fromhash);
    fromhash(true);
    document.documentElement.dataset.prepared = "1";
  }

  core.load();
  prepare();
  start();
})();
