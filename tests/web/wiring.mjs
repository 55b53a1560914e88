// The page's wiring, as the core's includes are held to run one way: each
// script names the page globals it uses in a /* global ... */ comment,
// only those of scripts loaded before it, and no two scripts define the
// same global. A script's globals are its top-level var, let, const,
// function and class names; its uses are the identifiers it reads that
// are neither property names nor object keys, outside comments, strings
// and regular expressions, and not a name it declares inside itself.

// The top-level names a script defines, the names its /* global */
// comments declare, and the identifiers it uses.
export function scan(source) {
  const defines = new Set();
  const locals = new Set(); // names declared inside the script's functions
  const declares = [];
  const uses = new Set();
  let across = 0; // strings and templates whose text runs across lines
  const regexafter = new Set(["return", "typeof", "instanceof", "in", "of", "new", "delete", "void",
    "throw", "case", "do", "else", "yield", "await"]);
  const declarers = new Set(["var", "let", "const", "function", "class"]);
  let depth = 0; // of brackets of any kind
  const templates = []; // the depth at each open ${ of a template literal
  let prev = null; // the last token: { type, value }
  let i = 0;
  const at = (s) => source.startsWith(s, i);
  // The text of a template literal from i, up to its end or its next ${.
  function template() {
    while (i < source.length) {
      const c = source[i];
      if (c === "\\") i += 2;
      else if (c === "`") {
        i += 1;
        prev = { type: "string" };
        return;
      } else if (c === "\n") {
        across += 1;
        i += 1;
      } else if (at("${")) {
        i += 2;
        templates.push(depth);
        depth += 1;
        prev = { type: "punct", value: "${" };
        return;
      } else i += 1;
    }
  }
  function regexallowed() {
    if (!prev) return true;
    if (prev.type === "name") return regexafter.has(prev.value);
    if (prev.type === "punct") return ![")", "]", "}"].includes(prev.value);
    return false;
  }
  while (i < source.length) {
    const c = source[i];
    if (/\s/.test(c)) {
      i += 1;
    } else if (at("//")) {
      const end = source.indexOf("\n", i);
      i = end < 0 ? source.length : end;
    } else if (at("/*")) {
      const end = source.indexOf("*/", i + 2);
      const body = source.slice(i + 2, end < 0 ? source.length : end);
      const m = /^\s*global\s([\s\S]*)$/.exec(body);
      if (m) declares.push(...m[1].split(",").map((w) => w.trim().split(":")[0].trim()).filter(Boolean));
      i = end < 0 ? source.length : end + 2;
    } else if (c === '"' || c === "'") {
      i += 1;
      while (i < source.length && source[i] !== c) {
        if (source.startsWith("\\\n", i)) across += 1;
        i += source[i] === "\\" ? 2 : 1;
      }
      i += 1;
      prev = { type: "string" };
    } else if (c === "`") {
      i += 1;
      template();
    } else if (c === "}" && templates.length && templates[templates.length - 1] === depth - 1) {
      templates.pop();
      depth -= 1;
      i += 1;
      template();
    } else if (c === "/" && regexallowed()) {
      i += 1;
      let inclass = false;
      while (i < source.length && (inclass || source[i] !== "/")) {
        if (source[i] === "\\") i += 1;
        else if (source[i] === "[") inclass = true;
        else if (source[i] === "]") inclass = false;
        i += 1;
      }
      i += 1;
      while (/[a-z]/.test(source[i] ?? "")) i += 1;
      prev = { type: "regex" };
    } else if (/[A-Za-z_$]/.test(c)) {
      const name = /^[A-Za-z0-9_$]+/.exec(source.slice(i, i + 256))[0];
      i += name.length;
      const property = prev && prev.type === "punct" && (prev.value === "." || prev.value === "?.");
      const key = prev && prev.type === "punct" && (prev.value === "{" || prev.value === ",") &&
        /^\s*:(?!:)/.test(source.slice(i, i + 64));
      if (!property && !key) uses.add(name);
      if (prev && prev.type === "name" && declarers.has(prev.value)) (depth === 0 ? defines : locals).add(name);
      prev = { type: "name", value: property ? "" : name };
    } else if (/[0-9]/.test(c)) {
      i += /^[0-9A-Za-z_.]+/.exec(source.slice(i, i + 64))[0].length;
      prev = { type: "number" };
    } else {
      const punct = at("...") ? "..." : at("?.") && !/[0-9]/.test(source[i + 2] ?? "") ? "?." : c;
      if ("([{".includes(c)) depth += 1;
      if (")]}".includes(c)) depth -= 1;
      i += punct.length;
      prev = { type: "punct", value: punct };
    }
  }
  return { defines: [...defines], locals, declares, uses, across };
}

// What is wrong with the wiring of scripts ([{ name, source }], in the
// order the page loads them): one sentence a fault, none where it is
// sound.
export function wiring(scripts) {
  const scanned = scripts.map((s) => ({ ...s, ...scan(s.source) }));
  const definer = new Map(); // a page global -> the place of its script
  const faults = [];
  scanned.forEach((s, place) => {
    for (const name of s.defines) {
      if (definer.has(name)) faults.push(`${scripts[definer.get(name)].name} and ${s.name} both define ${name}`);
      else definer.set(name, place);
    }
  });
  scanned.forEach((s, place) => {
    // The page's build takes each line's indentation and whole-line //
    // comments out of its scripts, which would change such a text.
    if (s.across) faults.push(`${s.name} has a string or template across lines, which the page's build would change`);
    const declared = new Set(s.declares);
    for (const name of declared) {
      if (!definer.has(name)) faults.push(`${s.name} declares ${name}, which no page script defines`);
      else if (definer.get(name) >= place)
        faults.push(`${s.name} declares ${name}, which ${scripts[definer.get(name)].name} defines, loaded after it`);
      else if (!s.uses.has(name)) faults.push(`${s.name} declares ${name} but does not use it`);
    }
    for (const name of s.uses) {
      if (definer.has(name) && !s.defines.includes(name) && !s.locals.has(name) && !declared.has(name))
        faults.push(`${s.name} uses ${name}, which ${scripts[definer.get(name)].name} defines, without declaring it`);
    }
  });
  return faults;
}
