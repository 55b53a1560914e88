// The page's address, read and written here alone: the command line's
// words, and ahead of them a circuit's words where one is chosen. Pure
// functions of their arguments, nothing of the document.
"use strict";

var valfitaddress = (function () {
  /* global valfitcircuits */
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
  // names marks them, and only where the first names a circuit. An older
  // address's "r2=1k", "r2=10k" or "r2=100k" is R2's decade.
  const names = ["circuit", "vin", "vref", "vout", "gain", "iadj", "iadjmax", "r2", "size", "parts",
    "tol", "vreftol"];
  const decadenames = { 2: "100", 3: "1k", 4: "10k", 5: "100k", 6: "1M" };
  const decadeof = (text) => Number(Object.keys(decadenames).find((d) => decadenames[d] === text));

  // The words for a circuit: { kind, texts (each field's text, by input
  // key), size, codes (parts as IEC 60062 codes), tol }; defaults left out.
  function circuitwords(s) {
    const w = ["circuit=" + s.kind];
    for (const i of C.kinds[s.kind].inputs)
      if (!(i.text !== undefined && (s.texts[i.key] ?? i.text) === i.text))
        w.push(i.key + "=" + encodeURIComponent(s.texts[i.key] ?? ""));
    const size = s.size ?? C.sizing(s.kind);
    const plain = C.sizing(s.kind);
    if (C.targets[size.by]) w.push("size=" + size.by + ":" + encodeURIComponent(size.text ?? ""));
    else if (size.by !== plain.by || size.exp !== plain.exp) w.push("size=" + size.by + ":" + decadenames[size.exp]);
    if (s.codes) w.push("parts=code");
    const tol = s.tol ?? C.tolerance;
    if (tol.parts !== C.tolerance.parts) w.push("tol=" + tol.parts * 100);
    if (tol.vref !== C.tolerance.vref) w.push("vreftol=" + tol.vref * 100);
    return w;
  }

  // The circuit an address holds, and the rest of it (the command line's
  // words) as an address of its own; circuit null where it holds none.
  function fromaddress(hash) {
    const all = hash.replace(/^#/, "").split("&");
    const s = { kind: "", texts: {}, size: null, codes: false, tol: { ...C.tolerance } };
    let n = 0;
    const percent = (text, list, was) => list.includes(Number(text)) ? Number(text) / 100 : was;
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
      else if (m[1] === "r2") s.size = decadeof(text) ? { by: "R2", exp: decadeof(text) } : s.size;
      else if (m[1] === "size" && size) s.size = C.targets[size[1]] ? { by: size[1], text: size[2] }
        : decadeof(size[2]) ? { by: size[1], exp: decadeof(size[2]) } : s.size;
      else if (m[1] === "parts") s.codes = text === "code";
      else if (m[1] === "tol") s.tol.parts = percent(text, C.tolerances.parts, s.tol.parts);
      else if (m[1] === "vreftol") s.tol.vref = percent(text, C.tolerances.vref, s.tol.vref);
      else if (m[1] !== "size") s.texts[m[1]] = text;
    }
    if (n === 0 || !Object.hasOwn(C.kinds, s.kind)) return { circuit: null, rest: "#" + all.join("&") };
    const ways = C.sizes(s.kind).map(([x]) => x);
    if (!s.size || !ways.includes(s.size.by)) s.size = C.sizing(s.kind);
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

  return { wordsfromhash, hashof, circuitwords, fromaddress, hashfor, read };
})();
