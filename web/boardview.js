// The board's page: its circuits' forms, the parts it may use, the search
// in a worker with its progress, and the answer: each circuit's row and
// drawing, the bill of materials, the alternatives, the address and the
// file. What the numbers and texts are is valfitboard's; this script puts
// them on the page and hears the person.
"use strict";

var valfitboardview = (function () {
  /* global valfitdom, valfitboard, valfitworker, valfitboardcoremake, createValfitBoard, valfitstockreader */
  /* global valfitcircuittable, valfitcircuitfigures, valfitdecimal, valfitschematic */
  const { $, el } = valfitdom;
  const B = valfitboard;
  const T = valfitcircuittable;
  const F = valfitcircuitfigures;

  let board = null; // the board as the person typed it
  let asked = null; // the board of the search in progress or last shown
  let stocktext = ""; // the stock as pasted, beside the values read from it
  let measured = false; // whether the search asked last has been timed

  // The module on the page's own thread, for the series' values and the
  // stock reader: the search has its own, in the worker.
  const reader = valfitboardcoremake();
  const stockread = (text) => reader.stock(text);
  // A stock the single circuits' page keeps in this browser (as its stock
  // panel stores it): the one last typed under "", a long one under its
  // name; its text, or null.
  function stored(name) {
    try {
      return localStorage.getItem("valfit-stock" + name);
    } catch {
      return null;
    }
  }
  // A named stock's values in ohms, or null where this browser has none.
  function stockof(name) {
    const text = stored(name);
    return text === null ? null : stockread(text).values.map((v) => v.ohms);
  }

  // A value in milliohms as a person orders it: "15 kΩ".
  const ohmstext = (mohm) => F.part(valfitdecimal.decimal(false, String(Math.round(mohm)), -3)).text;
  // What each circuit held under the kinds it had before, by circuit.
  const kept = new WeakMap();
  // What a circuit's row is held against: its input and unit.
  const targetof = (kind) => T.kinds[kind].inputs.find((i) => i.key === T.kinds[kind].target);

  // The controls of the parts, filled from the core's series and the
  // circuits' tolerances and decades.
  function controls() {
    const option = (value, text) => el("option", { value }, text);
    $("series").append(...T.series.map(([s]) => option(s, s === "mix" ? "E24 and E96 mixed" : s)),
      option("stock", "Stock: the values you have"));
    for (const id of ["from", "to"]) $(id).append(...T.decades.map(([e, w]) =>
      option(w, F.part(valfitdecimal.decimal(false, "1", e)).text)));
    $("tolerance").append(...T.tolerances.parts.map((t) => option(String(t), "\u00b1" + t + " %")));
  }

  // The form of circuit i.
  function circuitform(i) {
    const c = board.circuits[i];
    const id = (f) => `c${i}-${f}`;
    const field = (key, label, unit, value, extra = {}) => {
      const d = el("div", { class: "field" });
      d.append(el("label", { for: id(key) }, label + (unit ? " (" + unit + ")" : "")),
        el("input", { id: id(key), type: "text", spellcheck: "false", autocapitalize: "off", "data-key": key,
          "aria-describedby": id(key) + "-fault", ...extra }),
        el("p", { id: id(key) + "-fault", class: "fault" }));
      d.querySelector("input").value = value ?? "";
      return d;
    };
    const li = el("li", { id: "c" + i, class: "circuit-form" });
    const f = li.appendChild(el("fieldset"));
    f.append(el("legend", {}, c.name.trim() || "Circuit " + (i + 1)));
    const kind = el("div", { class: "field" });
    const select = el("select", { id: id("kind"), "data-key": "kind" });
    for (const [key, v] of Object.entries(T.kinds)) select.append(el("option", { value: key }, v.name));
    select.value = c.kind;
    kind.append(el("label", { for: id("kind") }, "Circuit"), select, el("p", { id: id("kind") + "-fault", class: "fault" }));
    f.append(field("name", "Name", "", c.name), kind);
    // The bounds on the legs folded away, as the single circuits' limits
    // are, until one is set or the person opens them.
    const fold = el("details", { class: "circuit-limits" });
    fold.append(el("summary", {}, "Limits\u2026"));
    const bounds = fold.appendChild(el("div", { class: "bounds" }));
    for (const inp of B.fields(c.kind)) {
      (inp.bound ? bounds : f).append(field(inp.key, inp.label, inp.unit, c.fields[inp.key]));
      if (inp.bound && (c.fields[inp.key] ?? "").trim()) fold.open = true;
    }
    f.append(field("limit", "Largest error", "%", c.limit));
    if (bounds.firstChild) f.append(fold);
    f.append(el("p", { id: id("fault"), class: "fault", role: "alert" }));
    const acts = f.appendChild(el("div", { class: "acts" }));
    acts.append(el("button", { type: "button", "data-act": "copy" }, "Copy"),
      el("button", { type: "button", "data-act": "remove" }, "Remove"));
    return li;
  }

  function circuitforms() {
    $("circuits").replaceChildren(...board.circuits.map((_, i) => circuitform(i)));
  }

  // The whole form set from the board.
  function fill() {
    circuitforms();
    $("series").value = board.series;
    $("from").value = board.from;
    $("to").value = board.to;
    $("perleg-" + (board.perleg === 2 ? 2 : 1)).checked = true;
    $("tolerance").value = board.tolerance;
    $("pinned").value = (board.pinned || []).join(", ");
    $("alternatives").value = board.alternatives;
    if (board.series === "stock" && board.stock?.values && !stocktext)
      stocktext = board.stock.values.map(String).join("\n");
    $("stock").value = stocktext;
    stockshown();
  }

  function stockshown() {
    const stock = board.series === "stock";
    $("stock-part").hidden = !stock;
    $("decades").hidden = stock;
  }

  // The pasted stock read into the board: its values, and what could not
  // be read said under it, line by line.
  function readstock() {
    stocktext = $("stock").value;
    if (board.series !== "stock") return;
    const s = stockread(stocktext);
    board.stock = { values: s.values.map((v) => v.ohms) };
    const lines = s.faults.slice(0, 5).map((f) => `line ${f.line}: \u201c${f.text}\u201d not read (${f.why})`);
    if (s.faults.length > 5) lines.push(`and ${s.faults.length - 5} more`);
    $("stock-said").textContent = (s.values.length ? s.values.length + " values read" : "") +
      (lines.length ? (s.values.length ? "; " : "") + lines.join("; ") : "");
  }

  // Every fault's text cleared, then each fault said at its place: a
  // circuit's field, the circuit, a control of the parts, or the board.
  function faults(list) {
    for (const p of document.querySelectorAll(".fault")) p.textContent = "";
    for (const e of document.querySelectorAll("[aria-invalid]")) e.removeAttribute("aria-invalid");
    for (const f of list) {
      const at = f.circuit !== null && f.circuit !== undefined
        ? $(`c${f.circuit}-${f.field}-fault`) ?? $(`c${f.circuit}-fault`)
        : (f.field && $(f.field + "-fault")) || $("board-fault");
      at.textContent = at.textContent ? at.textContent + " " + f.message : f.message;
      const fold = at.closest("details");
      if (fold) fold.open = true; // a fault is never folded away
      const input = f.circuit !== null && f.circuit !== undefined ? $(`c${f.circuit}-${f.field}`) : f.field && $(f.field);
      if (input) input.setAttribute("aria-invalid", "true");
    }
  }

  // The search, in a worker of the board's own module; a change starts it
  // again, and the answer of a search stopped or asked again is never
  // heard (valfitworker.runner).
  function main(self) {
    const core = valfitboardcoremake();
    core.load();
    self.onmessage = (e) => {
      const { id, job } = e.data;
      const r = core.board(job, (progress) => self.postMessage({ id, progress }));
      self.postMessage(r ? { id, done: r } : { id, fail: "the board's numbers are not whole numbers" });
    };
  }
  const runner = valfitworker.runner({ createValfitBoard, valfitstockreader, valfitboardcoremake }, main, {
    progress: ({ progress, best }) => state(progress, best ? [best] : []),
    done: ({ progress, answers }) => state(progress, answers),
    fail: (message) => {
      $("said").textContent = "The search stopped: " + message;
      busy(false);
    },
  });

  function busy(on) {
    $("stop").hidden = !on;
    $("again").hidden = on;
    document.documentElement.toggleAttribute("data-searching", on);
  }

  // Where the search stands, and its answers so far.
  function state(progress, answers) {
    const running = progress.code === "running";
    busy(running);
    const said = B.said(progress, asked, answers[0] ?? null);
    $("said").textContent = said.text;
    document.documentElement.toggleAttribute("data-proven", said.proven && !running);
    // How long the search took to prove its first answer fewest, for the
    // benchmark.
    if (said.proven && !measured) {
      measured = true;
      performance.measure("valfit-board-search", "valfit-board-asked");
    }
    $("progress").textContent = running ? `Proving sets of ${progress.size} values: ${progress.nodes} steps, ` +
      `${progress.sets} sets found so far.` : progress.code === "done" ? `${progress.nodes} steps.` : "";
    if (said.circuit !== null) faults([{ circuit: said.circuit, field: said.field, message: said.text }]);
    answer(answers.length && (running || progress.code === "done") ? answers : null, running);
  }

  // An answer on the page: its values, each circuit's row, the bill of
  // materials and the alternatives; or none.
  let shown = null;
  function answer(answers, running) {
    $("result").hidden = !answers;
    document.documentElement.toggleAttribute("data-answer", !!answers);
    if (!answers) {
      shown = null;
      return;
    }
    const a = answers[0];
    const rows = B.rows(asked, a);
    const bom = B.bom(asked, a);
    shown = { board: asked, answer: a, rows, bom };
    const worst = rows[a.worst];
    $("summary").textContent = `${a.values.length} distinct values, ${a.parts} parts; the worst error ` +
      `${F.percent(a.worsterror)}${worst ? ", " + worst.name : ""}` + (running ? " (the best found so far)" : "") + ".";
    const pins = new Set(bom.filter((b) => b.pinned).map((b) => b.ohms));
    $("values").replaceChildren(...bom.map((b) => el("li", { class: b.pinned ? "pinned" : "" },
      b.text + (pins.has(b.ohms) ? " (already there)" : ""))));
    $("rows").replaceChildren(...rows.map((r, i) => circuitrow(r, i)));
    $("bom-rows").replaceChildren(...bom.map((b) => {
      const tr = el("tr", { class: b.pinned ? "pinned" : "" });
      const circuits = [...new Set(b.uses.map((u) => u.circuit))];
      tr.append(el("td", {}, b.text), el("td", {}, String(b.quantity)),
        el("td", {}, b.uses.map((u) => `${u.designator} (${u.role})`).join(", ")),
        el("td", {}, circuits.join(", ")), el("td", {}, "\u00b1" + b.tolerance + " %"),
        el("td", {}, b.pinned ? "already there" : ""));
      return tr;
    }));
    const alts = running ? [] : answers.slice(1);
    $("alternatives-part").hidden = !alts.length;
    $("alts-rows").replaceChildren(...alts.map((x) => {
      const tr = el("tr");
      tr.append(el("td", {}, x.values.map(ohmstext).join(", ")), el("td", {}, String(x.values.length)),
        el("td", {}, String(x.parts)),
        el("td", {}, F.percent(x.worsterror) + (asked.circuits[x.worst] ? ", " + asked.circuits[x.worst].name : "")));
      return tr;
    }));
  }

  // A circuit's drawing, its parts named by their designators, each leg of
  // two parts drawn as two.
  function drawn(r) {
    const names = {};
    const legs = {};
    for (const l of r.legs) {
      if (l.join !== "one") legs[l.role] = l.join;
      for (const p of l.parts) names[p.role] = p.designator;
    }
    return valfitschematic.drawing(r.kind, { legs, names });
  }

  // A circuit's row: its drawing, its parts and what they give.
  function circuitrow(r, i) {
    const k = T.kinds[r.kind];
    const unit = targetof(r.kind).unit;
    const art = el("article", { class: "board-row", id: "row" + i, "aria-label": r.name });
    art.append(el("h3", {}, r.name + " "));
    art.firstChild.append(el("span", { class: "kind" }, k.name));
    art.append(el("p", { class: "asks" }, askedline(asked.circuits[i])));
    const body = art.appendChild(el("div", { class: "row-body" }));
    body.append(el("div", { class: "row-drawing" }));
    body.firstChild.append(drawn(r));
    const table = el("table", { class: "parts" });
    table.append(el("thead"));
    table.firstChild.append(el("tr"));
    table.firstChild.firstChild.append(el("th", {}, "Part"), el("th", {}, "Role"), el("th", {}, "Value"),
      ...(r.power ? [el("th", {}, "Power")] : []));
    const tb = table.appendChild(el("tbody"));
    let n = 0;
    for (const l of r.legs)
      for (const p of l.parts) {
        const tr = tb.appendChild(el("tr"));
        tr.append(el("td", {}, p.designator), el("td", {}, p.role), el("td", {}, ohmstext(p.ohms * 1000)),
          ...(r.power ? [el("td", {}, F.figure(r.power[n], "W"))] : []));
        n += 1;
      }
    const facts = el("dl", { class: "gives" });
    const fact = (dt, dd) => facts.append(el("dt", {}, dt), el("dd", {}, dd));
    for (const l of r.legs) if (l.join !== "one") fact("Leg", l.text);
    fact(targetof(r.kind).label, F.figure(r.value, unit));
    fact("Error", F.percent(r.error));
    if (r.band) fact("Band", F.range(F.figure(r.band[0], unit), F.figure(r.band[1], unit)));
    if (r.current !== null && r.current !== undefined) fact("Current", F.figure(r.current, "A"));
    const side = body.appendChild(el("div", { class: "row-facts" }));
    side.append(table, facts, el("button", { type: "button", class: "copy-parts", "data-row": String(i) }, "Copy parts list"));
    return art;
  }

  // What a circuit asks, as its form holds it: "Vref 0.6 V, Vout 3.3 V;
  // within ±1 %".
  const askedline = (c) => B.fields(c.kind).filter((f) => (c.fields[f.key] ?? "").trim() !== "")
    .map((f) => `${f.label} ${c.fields[f.key].trim()}${f.unit ? " " + f.unit : ""}`).join(", ") +
    `; within \u00b1${String(c.limit).trim().replace(/\s*%$/, "")} %`;

  // A circuit's parts list, as text: the circuit and what it asks, then a
  // line a part, then what the parts give.
  function partslist(i) {
    const r = shown.rows[i];
    const c = shown.board.circuits[i];
    const k = T.kinds[r.kind];
    const unit = targetof(r.kind).unit;
    const head = ["Part", "Role", "Value"];
    const body = r.legs.flatMap((l) => l.parts.map((p) => [p.designator, p.role, ohmstext(p.ohms * 1000)]));
    const widths = head.map((h, j) => Math.max(h.length, ...body.map((b) => b[j].length)));
    const pad = (cells) => cells.map((x, j) => x.padEnd(widths[j])).join("  ").trimEnd();
    const gives = [`${targetof(r.kind).label} ${F.figure(r.value, unit)}`, "error " + F.percent(r.error)];
    if (r.band) gives.push("band " + F.range(F.figure(r.band[0], unit), F.figure(r.band[1], unit)));
    return [`${r.name}: ${k.name}: ${askedline(c)}`, pad(head), ...body.map(pad),
      gives.join(", ")].join("\n") + "\n";
  }

  function copied(text, what) {
    navigator.clipboard.writeText(text).then(() => ($("copied").textContent = what + " copied."),
      () => ($("copied").textContent = "The browser did not let the page copy."));
  }

  function download(text, name, type) {
    const a = el("a", { href: URL.createObjectURL(new Blob([text], { type })), download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  // The board asked again: its address written, its faults said at their
  // places, and the search started where there are none.
  let timer = 0;
  function changed(now) {
    clearTimeout(timer);
    if (!now) {
      timer = setTimeout(() => changed(true), 120);
      return;
    }
    const hash = "#" + B.encode(board).replace(/^#/, "");
    history.replaceState(null, "", hash);
    $("address").href = hash;
    ask();
  }

  function ask() {
    const { request, faults: found } = B.request(board, stockof, reader.series);
    faults(found);
    if (!request) {
      runner.stop();
      busy(false);
      $("again").hidden = true;
      $("said").textContent = "Nothing searched: " + (found.length === 1 ? "a fault" : found.length + " faults") +
        " above to put right first.";
      $("progress").textContent = "";
      answer(null);
      return;
    }
    asked = structuredClone(board);
    performance.clearMarks("valfit-board-asked");
    measured = false;
    performance.mark("valfit-board-asked");
    $("said").textContent = "Searching\u2026";
    $("progress").textContent = "";
    busy(true);
    runner.ask(request);
  }

  // What the person does.
  function listen() {
    const circuits = $("circuits");
    // A circuit's kind is heard as it changes, its texts as they are typed.
    const heard = (e) => {
      const key = e.target.dataset.key;
      if ((key === "kind") !== (e.type === "change")) return;
      const li = e.target.closest("li");
      const i = Number(li.id.slice(1));
      const c = board.circuits[i];
      if (key === "kind") {
        // The fields of the kind left are kept aside, for a change back.
        const all = { ...kept.get(c), ...c.fields };
        kept.set(c, all);
        c.kind = e.target.value;
        c.fields = Object.fromEntries(B.fields(c.kind).map((f) => [f.key, all[f.key] ?? f.text]));
        li.replaceWith(circuitform(i));
        $(`c${i}-kind`).focus();
      } else if (key === "name") {
        c.name = e.target.value;
        li.querySelector("legend").textContent = c.name.trim() || "Circuit " + (i + 1);
      } else if (key === "limit") c.limit = e.target.value;
      else c.fields[key] = e.target.value;
      changed(key === "kind");
    };
    circuits.addEventListener("input", heard);
    circuits.addEventListener("change", heard);
    circuits.addEventListener("click", (e) => {
      const act = e.target.dataset?.act;
      if (!act) return;
      const i = Number(e.target.closest("li").id.slice(1));
      if (act === "copy") {
        const c = structuredClone(board.circuits[i]);
        c.name = c.name + " (copy)";
        board.circuits.splice(i + 1, 0, c);
      } else board.circuits.splice(i, 1);
      circuitforms();
      const next = $(act === "copy" ? `c${i + 1}-name` : "add");
      next.focus();
      changed(true);
    });
    $("add").addEventListener("click", () => {
      const n = board.circuits.length;
      board.circuits.push(B.circuit("regulator", "Circuit " + (n + 1)));
      circuitforms();
      $(`c${n}-name`).focus();
      changed(true);
    });
    $("series").addEventListener("change", () => {
      board.series = $("series").value;
      stockshown();
      // A stock not yet given here starts as the one last typed on the
      // single circuits' page.
      if (board.series === "stock" && $("stock").value === "" && !board.stock) $("stock").value = stored("") ?? "";
      if (board.series === "stock") readstock();
      changed(true);
    });
    $("stock").addEventListener("input", () => {
      readstock();
      changed();
    });
    for (const id of ["from", "to", "tolerance"])
      $(id).addEventListener("change", () => {
        board[id] = $(id).value;
        changed(true);
      });
    for (const r of document.querySelectorAll("input[name=perleg]"))
      r.addEventListener("change", () => {
        board.perleg = Number(r.value);
        changed(true);
      });
    $("pinned").addEventListener("input", () => {
      board.pinned = $("pinned").value.split(/[\s,;]+/).filter(Boolean);
      changed();
    });
    $("alternatives").addEventListener("input", () => {
      const v = $("alternatives").value;
      board.alternatives = v === "" ? "" : Number(v);
      changed();
    });
    $("stop").addEventListener("click", () => {
      runner.stop();
      busy(false);
      $("said").textContent = "Stopped: " + $("said").textContent;
      $("again").focus();
    });
    $("again").addEventListener("click", () => ask());
    $("rows").addEventListener("click", (e) => {
      if (e.target.dataset.row !== undefined) copied(partslist(Number(e.target.dataset.row)), "The parts list");
    });
    $("copy-bom").addEventListener("click", () => copied(B.bomtext(shown.bom), "The bill of materials"));
    $("copy-bom-csv").addEventListener("click", () => copied(B.bomcsv(shown.bom), "The bill of materials' CSV"));
    $("download-bom").addEventListener("click", () => download(B.bomcsv(shown.bom), "bom.csv", "text/csv"));
    $("copy-address").addEventListener("click", () => copied(location.href, "The address"));
    $("save").addEventListener("click", () => download(B.save(board), "board.valfit", "text/plain"));
    $("load").addEventListener("change", async () => {
      const file = $("load").files[0];
      if (!file) return;
      const r = B.load(await file.text());
      $("load").value = "";
      if (r.faults) {
        $("file-fault").textContent = `${file.name} could not be read, and nothing of it was opened: ` +
          r.faults.map((f) => f.message).join(" ");
        return;
      }
      open(r.board);
      $("file-fault").textContent = "";
    });
  }

  function open(b) {
    board = b;
    stocktext = "";
    fill();
    // A stock by its name stays named, its text shown where this browser
    // keeps it; one of values is read again from its text.
    if (board.series === "stock" && board.stock?.values) readstock();
    else if (board.series === "stock" && board.stock?.name !== undefined)
      $("stock").value = stocktext = stored(board.stock.name) ?? "";
    changed(true);
  }

  // The board of the address, or the example where it has none; an
  // address that cannot be read is said so, and the example opened.
  function start() {
    reader.load();
    $("loading").hidden = true;
    controls();
    listen();
    const r = location.hash.length > 1 ? B.decode(location.hash) : { board: B.example() };
    open(r.board ?? B.example());
    if (r.faults) $("board-fault").textContent = "The address could not be read, so the example is open instead: " +
      r.faults.map((f) => f.message).join(" ");
    document.documentElement.setAttribute("data-prepared", "");
    document.documentElement.setAttribute("data-ready", "");
  }

  if (typeof document !== "undefined") document.addEventListener("DOMContentLoaded", start);
  return { partslist };
})();
