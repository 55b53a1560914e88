// The page's address, read and written here alone: the command line's
// words, and ahead of them a circuit's words where one is chosen. Pure
// functions of their arguments, nothing of the document.
"use strict";

var valfitaddress = (function () {
  /* global valfitcircuits, valfitdecimal */
  const C = valfitcircuits;

  // The fragment holds the words, each encodeURIComponent'd, joined by "&".
  function wordsfromhash(hash) {
    const h = hash.replace(/^#/, "");
    if (h === "") return [];
    return h.split("&").map((w) => {
      try {
        return decodeURIComponent(w);
      } catch {
        return w; // not a valid escape: the word as it stands
      }
    });
  }

  // "&" and "#" inside a word must not end it, so every word is escaped
  // whole.
  const hashof = (words) => "#" + words.map(encodeURIComponent).join("&");

  // A circuit in the address, as words of its own ahead of the command
  // line's: "circuit=divider&vin=12&vout=3V3&size=R2:1k". The page escapes
  // every "=" of a command-line word, so a bare one after one of these
  // names marks them, and only where the first names a circuit. The
  // inputs' names, the older addresses' words and the decades' words are
  // the circuits' table's.
  const kinds = Object.values(C.kinds);
  const oldnames = new Set(kinds.flatMap((k) => Object.keys(k.oldwords)));
  const limitkeys = new Set(kinds.flatMap((k) => k.limits.map((l) => l.key)));
  const names = ["circuit", ...new Set(kinds.flatMap((k) => k.inputs.map((i) => i.key))), ...oldnames,
    ...limitkeys, "power", "size", "series", "stock", "stockname", "exclude", "parts", "tol", "vreftol", "third"];
  const decadeword = (exp) => C.decadewords.find(([d]) => d === exp)[1];
  // A part of so many milliohms, as circuitfigures writes it.
  const part = (m) => C.part(valfitdecimal.decimal(false, String(m), -3));
  const decadeof = (text) => (C.decadewords.find(([, w]) => w === text) ?? [0])[0];

  // The words for a circuit: { kind, texts (each field's text, by input
  // key), size, codes (parts as IEC 60062 codes), tol }; defaults left out.
  function circuitwords(s) {
    const w = ["circuit=" + s.kind];
    for (const i of C.kinds[s.kind].inputs)
      if (!(i.text !== undefined && (s.texts[i.key] ?? i.text) === i.text))
        w.push(i.key + "=" + encodeURIComponent(s.texts[i.key] ?? ""));
    const size = s.size ?? C.sizing(s.kind);
    const plain = C.sizing(s.kind);
    if (C.target(s.kind, size.by)) w.push("size=" + size.by + ":" + encodeURIComponent(size.text ?? ""));
    else if (size.by !== plain.by || size.exp !== plain.exp) w.push("size=" + size.by + ":" + decadeword(size.exp));
    for (const l of C.kinds[s.kind].limits)
      if ((s.limits ?? {})[l.key]) w.push(l.key + "=" + encodeURIComponent(s.limits[l.key]));
    if (C.kinds[s.kind].power && s.power) w.push("power=" + encodeURIComponent(s.power));
    // A stock of up to 64 values in the address, as codes ("stock=1k_2k2":
    // "_" needs no escape); a longer one by its name, kept in the browser.
    const t = s.stock;
    if (s.series === "stock" && t) w.push(t.mohms && !t.missing && t.mohms.length <= 64 ? "stock=" + t.mohms.map((m) => part(m).code).join("_")
      : "stockname=" + encodeURIComponent(t.name ?? ""));
    else if (s.series) w.push("series=" + s.series);
    if (s.exclude) w.push("exclude=" + encodeURIComponent(s.exclude));
    if (s.codes) w.push("parts=code");
    if (s.third) w.push("third=1");
    const tol = s.tol ?? C.tolerance(s.kind);
    const was = C.tolerance(s.kind);
    if (tol.parts !== was.parts) w.push("tol=" + tol.parts * 100);
    if (tol.vref !== was.vref) w.push("vreftol=" + tol.vref * 100);
    return w;
  }

  // The circuit an address holds, and the rest of it (the command line's
  // words) as an address of its own; circuit null where it holds none.
  function fromaddress(hash) {
    const all = hash.replace(/^#/, "").split("&");
    const s = { kind: "", texts: {}, size: null, codes: false };
    const old = {};
    const tol = {};
    let n = 0;
    const percent = (text, list) => list.includes(Number(text)) ? Number(text) / 100 : undefined;
    for (; n < all.length; ++n) {
      const m = /^([a-z0-9]+)=(.*)$/.exec(all[n]);
      if (!m || !names.includes(m[1]) || (n === 0) !== (m[1] === "circuit")) break;
      let text = m[2];
      try {
        text = decodeURIComponent(text);
      } catch {
        // not a valid escape: the text as it stands
      }
      // A target's text may hold any character, line breaks too.
      const size = /^([A-Za-z0-9]+):(.*)$/s.exec(text);
      if (m[1] === "circuit") s.kind = text;
      else if (m[1] === "size") s.size = size ? { by: size[1], text: size[2] } : s.size;
      else if (limitkeys.has(m[1])) (s.limits ??= {})[m[1]] = text;
      else if (m[1] === "power") s.power = text;
      else if (m[1] === "parts") s.codes = text === "code";
      else if (m[1] === "third") s.third = text === "1";
      else if (m[1] === "stock" || m[1] === "stockname") {
        s.series = "stock";
        s.stock = m[1] === "stock" ? { codes: text.split("_").join("\n") } : { name: text };
      }
      else if (m[1] === "exclude") s.exclude = text;
      // A series of the design search's alone; the command line's are its words'.
      else if (m[1] === "series") s.series = C.series.some(([w, v]) => w === text && v === undefined) ? text : s.series;
      else if (m[1] === "tol" || m[1] === "vreftol") {
        const [key, list] = m[1] === "tol" ? ["parts", C.tolerances.parts] : ["vref", C.tolerances.vref];
        if (percent(text, list) !== undefined) tol[key] = percent(text, list);
      }
      else if (oldnames.has(m[1])) old[m[1]] = text;
      else s.texts[m[1]] = text;
    }
    if (n === 0 || !Object.hasOwn(C.kinds, s.kind)) return { circuit: null, rest: "#" + all.join("&") };
    const k = C.kinds[s.kind];
    // An older address's "r2=1k" is a part's decade, where the circuit's
    // table names the part; elsewhere it is left, as it always was.
    for (const [word, part] of Object.entries(k.oldwords))
      if (!s.size && decadeof(old[word] ?? "")) s.size = { by: part, exp: decadeof(old[word]) };
    if (s.size && s.size.text !== undefined && !C.target(s.kind, s.size.by))
      s.size = decadeof(s.size.text) ? { by: s.size.by, exp: decadeof(s.size.text) } : null;
    if (!s.size || !C.sizes(s.kind).some(([x]) => x === s.size.by)) s.size = C.sizing(s.kind);
    s.tol = { ...C.tolerance(s.kind), ...tol };
    return { circuit: s, rest: "#" + all.slice(n).join("&") };
  }

  // The address of the command line's words and the circuit, if any.
  function hashfor(words, circuit) {
    const h = hashof(words);
    if (!circuit) return h;
    return "#" + circuitwords(circuit).concat(h === "#" ? [] : [h.slice(1)]).join("&");
  }

  // What an address holds: the circuit (null for none) and the command
  // line's words.
  function read(hash) {
    const a = fromaddress(hash);
    return { circuit: a.circuit, words: wordsfromhash(a.rest) };
  }

  return { wordsfromhash, hashof, circuitwords, fromaddress, hashfor, read, part };
})();
