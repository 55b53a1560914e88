// The stock on the page: the values a person has to hand, pasted, typed
// or loaded from a file, read by the core (valfitcore.stock) and said at
// the stock's panel, each line it cannot read named; the values to leave
// out, from the series or the stock; the stock kept in the browser,
// saved to a file and, where long, named in the address.
"use strict";

var valfitstockview = (function () {
  /* global valfitdom, valfitcore, valfitaddress */
  const { $, el } = valfitdom;
  const A = valfitaddress;
  const core = valfitcore;
  // The stock's text box, made by build.
  let box;

  // The browser's storage: the stock last typed under "", a long one under
  // its name. Where storage is refused or absent the stock lasts as long
  // as the page.
  function store(name, text) {
    try {
      if (text === undefined) return localStorage.getItem("valfit-stock" + name);
      localStorage.setItem("valfit-stock" + name, text);
    } catch {
      // no storage
    }
    return null;
  }

  // A name an address gives the stock it cannot carry (a file, or a
  // stock the address named that this browser has not): while set, it
  // is the stock's problem, and nothing is designed.
  let file = null;
  let missing = null;

  const whys = { unread: "not a value", low: "below 1 Ω", high: "above 10 MΩ",
    inexact: "finer than a milliohm", comma: "a thousand, or one? Write 1000 or 1.000", twice: "listed before, kept once",
    nocell: "no cell in the value’s column", quote: "a quote that never closes", nul: "a NUL byte",
    utf8: "bytes that are not UTF-8" };

  // A field's keyboard for values typed as written: 4k7, R47.
  const plain = { type: "text", inputmode: "text", spellcheck: "false", autocapitalize: "off", autocorrect: "off" };

  function build() {
    const panel = el("div", { id: "stock", class: "stock" });
    $("circuit-says").before(panel);
    panel.append(el("label", { for: "stock-text" }, "Stock"),
      el("span", { id: "stock-hint", class: "hint" }, ": values one a line, or separated by commas, semicolons or blanks, or a distributor’s CSV file"),
      el("textarea", { id: "stock-text", rows: "5", spellcheck: "false", autocapitalize: "off", autocorrect: "off",
        "aria-describedby": "stock-hint stock-says" }));
    const line = panel.appendChild(el("div", { class: "circuit-line" }));
    // The file's button in the page's words; the input within it, out of
    // sight, is what the keyboard reaches.
    const load = line.appendChild(el("label", { class: "stock-load" }, "Load a file…"));
    load.append(el("input", { id: "stock-file", type: "file", accept: ".csv,.txt,.tsv,text/*" }));
    line.append(el("button", { type: "button", id: "stock-save" }, "Save to a file"));
    // The name and its field on one line.
    line.appendChild(el("label", { class: "stock-named" }, "Name ")).append(el("input", { id: "stock-name", ...plain }));
    panel.append(el("div", { id: "stock-says", class: "circuit-says", "aria-live": "polite" }));
    const out = $("circuit-limits").appendChild(el("div", { class: "circuit-field" }));
    out.append(el("label", { for: "circuit-exclude" }, "Leave out values"),
      el("input", { id: "circuit-exclude", ...plain,
        "aria-describedby": "stock-exclude-says" }),
      el("p", { id: "stock-exclude-says", class: "hint" }));
    $("series").append(el("option", { value: "stock", class: "circuit-only" }, "Stock…"));
    box = $("stock-text");
    box.value = store("") ?? "";
    const kept = () => store("", box.value);
    box.addEventListener("input", () => {
      file = missing = null;
      kept();
    });
    const input = $("stock-file");
    input.addEventListener("change", async () => {
      const f = input.files[0];
      if (!f) return;
      // A file that cannot be read is named as not text.
      const bytes = new Uint8Array(await f.arrayBuffer().catch(() => new ArrayBuffer(1)));
      const got = core.stock(bytes);
      const bad = got.code === "nottext" && got.faults[0];
      file = bad ? f.name + " is not text (line " + bad.line + ": " + whys[bad.why] +
        "): nothing of it was read. Load a text or CSV file." : null;
      missing = null;
      if (!file) {
        box.value = new TextDecoder().decode(bytes);
        kept();
      }
      input.value = "";
      // The page recomputes on a field's input.
      input.dispatchEvent(new Event("input"));
    });
    $("stock-save").addEventListener("click", () => {
      const url = URL.createObjectURL(new Blob([core.stock(box.value).values.map((v) => A.part(v.mohm).code).join("\n") + "\n"],
        { type: "text/plain" }));
      el("a", { href: url, download: ($("stock-name").value.trim() || "stock") + ".txt" }).click();
      setTimeout(() => URL.revokeObjectURL(url), 1000);
    });
  }

  // What the panel and the field of values left out hold, for the form.
  function read() {
    const r = { exclude: $("circuit-exclude").value };
    if ($("series").value === "stock")
      Object.assign(r, { series: "stock", stock: { text: box.value, name: $("stock-name").value.trim(),
        file, missing } });
    return r;
  }

  // The form's stock and values left out read by the core, once: the
  // stock's text from the browser where the address names it, its values
  // (mohms), and a name made from them where it is too long for the
  // address.
  function take(s) {
    if (s.exclude && !s.out) s.out = core.stock(s.exclude);
    const t = s.series === "stock" && s.stock;
    if (!t || t.list) return;
    const values = (text) => core.stock(text).values.map((v) => v.mohm).join();
    // The address's values are the stock last typed where they are its
    // values: its text as typed, bad lines and all.
    if (t.codes !== undefined) {
      const kept = store("");
      t.text = kept !== null && values(kept) === values(t.codes) ? kept : t.codes;
    }
    else if (t.text === undefined) {
      t.named = true;
      t.text = store(":" + t.name) ?? undefined;
      if (t.text === undefined) t.missing = t.name;
    }
    t.list = core.stock(t.text ?? "");
    t.mohms = t.list.values.map((v) => v.mohm);
    if (t.mohms.length > 64) {
      // FNV-1a over the values: the same stock, the same name.
      let h = 2166136261;
      for (const c of t.mohms.join()) h = Math.imul(h ^ c.charCodeAt(0), 16777619) >>> 0;
      t.name ||= "stock-" + h.toString(36);
      if (!t.missing && !t.file) store(":" + t.name, t.text);
    }
  }

  // Why a form's stock gives no rows ({ key: "stock", text }), or null.
  function fault(s) {
    const t = s.series === "stock" && s.stock;
    if (!t) return null;
    const text = t.missing ? "The stock “" + t.missing + "” that the address names is not kept in this browser: load its file, or paste its values."
      : t.file ?? { empty: "The stock is empty: paste or type its values, or load a file.",
        novalue: "No line of the stock holds a value.",
        nottext: "The stock is not text: nothing of it was read." }[t.list.code];
    return text ? { key: "stock", text, stock: true } : null;
  }
  // Where the values left out, or a stock, leave no part a fixed part's
  // limit did not leave.
  const empty = (s, d) => d.code !== "ok" && /^part/.test(d.limit) && !(s.limits ?? {})[d.limit]
    ? { key: "stock", text: (s.out ? "The values left out leave" : "The stock leaves") + " no design.", stock: true } : null;

  // A reading's faults, a line each.
  const faults = (list, lines) => list.faults.map((f) => ["fault", (lines ? "Line " + f.line + ": " : "") +
    (f.text ? "“" + f.text + "”, " : "") + whys[f.why] + "."]);
  const lines = (box, all) => box.replaceChildren(...all.map(([c, t]) => el("p", { class: c }, t)));

  // The panel as the form has it, and what was read.
  function show(s) {
    const t = s.series === "stock" && s.stock;
    $("stock").hidden = !t;
    if (t) {
      missing = t.missing ?? null;
      file = t.file ?? null;
      if (document.activeElement !== box && !t.missing) box.value = t.text;
      if (t.named) $("stock-name").value = t.name;
      const p = fault(s);
      const v = t.mohms;
      const all = p ? [["problem", p.text]] : [];
      if (v.length && !p) all.push(["read", v.length + (v.length > 1 ? " values, " : " value, ") +
        [...new Set([Math.min(...v), Math.max(...v)])].map((m) => A.part(m).text).join(" to ") +
        (t.list.header ? ", from the column “" + t.list.header.name + "”" : "") + "."]);
      if (!t.missing) all.push(...faults(t.list, true));
      lines($("stock-says"), all);
      if (p) box.setAttribute("aria-invalid", "true");
      else box.removeAttribute("aria-invalid");
    }
    if (document.activeElement !== $("circuit-exclude")) $("circuit-exclude").value = s.exclude ?? "";
    if (s.exclude) $("circuit-limits-box").open = true;
    lines($("stock-exclude-says"), s.out ? faults(s.out, false) : []);
  }

  // The design search's words for the form's stock over the series asked,
  // and its values left out: ohms, exact.
  const words = (s, series) => {
    const w = (list) => list.map((m) => m + "e-3");
    return { ...(s.out ? { exclude: w(s.out.values.map((v) => v.mohm)) } : {}),
      ...(series === "stock" ? { series: "E24", stock: w(s.stock.mohms) } : {}) };
  };

  // A text of the series said of the stock, where one is chosen.
  const named = (s, text) => s.series === "stock" ? text.replace(/the series\b/g, "the stock") : text;

  return { build, read, take, fault, empty, show, words, named };
})();
