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
  // line's: "circuit=divider&vin=12&vout=3V3&r2=1k". The page escapes every
  // "=" of a command-line word, so a bare one after one of these names
  // marks them, and only where the first names a circuit.
  const names = ["circuit", "vin", "vref", "vout", "gain", "r2", "parts"];
  const decadenames = { 3: "1k", 4: "10k", 5: "100k" };

  // The words for a circuit: { kind, texts (each field's text, by input
  // key), decade, codes (parts as IEC 60062 codes) }; defaults left out.
  function circuitwords(s) {
    const w = ["circuit=" + s.kind];
    for (const i of C.kinds[s.kind].inputs)
      w.push(i.key + "=" + encodeURIComponent(s.texts[i.key] ?? ""));
    if (s.decade !== C.decade) w.push("r2=" + decadenames[s.decade]);
    if (s.codes) w.push("parts=code");
    return w;
  }

  // The circuit an address holds, and the rest of it (the command line's
  // words) as an address of its own; circuit null where it holds none.
  function fromaddress(hash) {
    const all = hash.replace(/^#/, "").split("&");
    const s = { kind: "", texts: {}, decade: C.decade, codes: false };
    let n = 0;
    for (; n < all.length; ++n) {
      const m = /^([a-z0-9]+)=(.*)$/.exec(all[n]);
      if (!m || !names.includes(m[1]) || (n === 0) !== (m[1] === "circuit")) break;
      let text = m[2];
      try {
        text = decodeURIComponent(text);
      } catch {
        // not a valid escape: the text as it stands
      }
      if (m[1] === "circuit") s.kind = text;
      else if (m[1] === "r2") s.decade = Number(Object.keys(decadenames).find((d) => decadenames[d] === text) ?? C.decade);
      else if (m[1] === "parts") s.codes = text === "code";
      else s.texts[m[1]] = text;
    }
    if (n === 0 || !Object.hasOwn(C.kinds, s.kind)) return { circuit: null, rest: "#" + all.join("&") };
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
