// The stock reader checked from outside, written apart from it: over any
// bytes, that nothing of a text is lost (every byte of a list's line that
// is not a blank, a separator or a quote is in a value or a fault of that
// line,
// every row of a table that is not blank gives one of either) and that
// the codes agree with what was read; and over a stock written from a
// recipe of bytes, values in the forms people write, junk, values out of
// range, rows without the value, in a list or a table, that the reader
// gives back exactly what was written, line by line. Shared by the stock
// fuzz target and the unit tests, which replay its seeds.
#ifndef VALFIT_STOCKCHECK_H
#define VALFIT_STOCKCHECK_H

#include "design/stock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stockcheck {

// Decodes one code point at s[i] the long way, from its bits: its length,
// or 0 where the bytes there are not one (NUL included).
inline std::size_t codepoint(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  if (b0 == 0)
    return 0;
  if ((b0 & 0x80) == 0)
    return 1;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size())
    return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80)
      return 0;
    cp = cp << 6 | (b & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

// The lines of a text: where each starts and ends, its line end apart.
struct span {
  std::size_t b, e;
};
inline std::vector<span> linesof(std::string_view s) {
  std::vector<span> lines;
  std::size_t b = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '\n' || s[i] == '\r') {
      lines.push_back({b, i});
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
        ++i;
      b = i + 1;
    }
  lines.push_back({b, s.size()});
  return lines;
}

// A text with its blanks (space, tab, vertical tab, form feed, the
// no-break, thin and narrow no-break spaces) and the bytes in drop taken
// out.
inline std::string without(std::string_view s, std::string_view drop) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::string_view rest = s.substr(i);
    if (rest.starts_with("\xC2\xA0")) {
      ++i;
      continue;
    }
    if (rest.starts_with("\xE2\x80\x89") || rest.starts_with("\xE2\x80\xAF")) {
      i += 2;
      continue;
    }
    if (s[i] == ' ' || s[i] == '\t' || s[i] == '\v' || s[i] == '\f' ||
        drop.find(s[i]) != std::string_view::npos)
      continue;
    out += s[i];
  }
  return out;
}

// The length of a blank at s[i] (space, tab, vertical tab, form feed,
// the no-break, thin and narrow no-break spaces), or 0.
inline std::size_t blankhere(std::string_view s, std::size_t i) {
  const std::string_view rest = s.substr(i);
  if (rest.empty())
    return 0;
  if (rest.starts_with("\xC2\xA0"))
    return 2;
  if (rest.starts_with("\xE2\x80\x89") || rest.starts_with("\xE2\x80\xAF"))
    return 3;
  const char c = rest[0];
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' ? 1 : 0;
}

// The line of each row of a table from offset from that holds something
// but blanks and separators once unquoted: a quote opens a quoted part
// only at a cell's start, blanks before it allowed, "" inside is a quote,
// and one that never closes closes at the end of its row's first line.
inline std::vector<int> tablerows(std::string_view s, char sep,
                                  std::size_t from) {
  const std::vector<span> lines = linesof(s);
  std::vector<std::size_t> starts(lines.size());
  std::transform(lines.begin(), lines.end(), starts.begin(),
                 [](const span &ln) { return ln.b; });
  const auto lineat = [&](std::size_t at) {
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), at) -
                            starts.begin());
  };
  const auto lineend = [](char c) { return c == '\r' || c == '\n'; };
  std::vector<int> rows;
  std::size_t i = from;
  while (i < s.size()) {
    const std::size_t start = i;
    bool something = false;
    bool cellstart = true;
    bool open = false;
    while (i < s.size()) {
      // A blank is nothing, but a tab that separates.
      if (const std::size_t n = blankhere(s, i);
          n > 0 && (open || s[i] != sep)) {
        i += n;
        continue;
      }
      const char c = s[i];
      if (open) {
        if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
          something = true;
          ++i;
        } else if (c == '"') {
          open = false;
        } else {
          something = true;
        }
        ++i;
        continue;
      }
      if (lineend(c))
        break;
      ++i;
      if (c == sep) {
        cellstart = true;
      } else if (cellstart && c == '"') {
        open = true;
        cellstart = false;
      } else {
        cellstart = false;
        something = true;
      }
    }
    if (open) {
      i = start;
      while (i < s.size() && !lineend(s[i]))
        ++i;
      something = true;
    }
    if (i < s.size() && s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
      ++i;
    if (i < s.size())
      ++i;
    if (something)
      rows.push_back(lineat(start));
  }
  return rows;
}

// Over any bytes and what the reader made of them: nullptr where every
// property holds, else the first that does not.
inline const char *checkraw(std::string_view s, const stocklist &l) {
  const std::vector<span> lines = linesof(s);
  const int count = static_cast<int>(lines.size());
  std::size_t bad = 0;
  while (bad < s.size()) {
    const std::size_t n = codepoint(s, bad);
    if (n == 0)
      break;
    bad += n;
  }
  if (bad < s.size()) {
    if (l.code != STOCK_NOTTEXT || !l.values.empty() || l.faults.size() != 1)
      return "bytes that are not text are not named as such, alone";
    const int why = s[bad] == 0 ? STOCKWHY_NUL : STOCKWHY_UTF8;
    int line = 1;
    while (line < count && lines[static_cast<std::size_t>(line)].b <= bad)
      ++line;
    if (l.faults[0].why != why || l.faults[0].line != line)
      return "not text, but not named at its first byte's line and reason";
    return nullptr;
  }
  if (l.code == STOCK_NOTTEXT)
    return "text named as not text";
  const int code = !l.values.empty()   ? STOCK_READ
                   : !l.faults.empty() ? STOCK_NOVALUE
                                       : STOCK_EMPTY;
  if (l.code != code)
    return "the code does not say what was read";
  std::vector<mohm> seen;
  for (const stockvalue &v : l.values) {
    if (v.value < MOHM_LEAST || v.value > MOHM_MOST)
      return "a value kept outside 1 ohm to 10 megohms";
    if (std::find(seen.begin(), seen.end(), v.value) != seen.end())
      return "a value kept twice";
    seen.push_back(v.value);
  }
  if (std::any_of(l.faults.begin(), l.faults.end(), [](const stockfault &f) {
        return f.why <= STOCKWHY_NONE || f.why >= STOCKWHY_COUNT ||
               f.why == STOCKWHY_NUL || f.why == STOCKWHY_UTF8;
      }))
    return "a fault with a reason that is not one";
  // What was read on each line, in the order read.
  struct entry {
    int line;
    std::size_t at;
    std::string_view text;
  };
  std::vector<entry> entries(l.values.size() + l.faults.size());
  const auto end = std::transform(l.values.begin(), l.values.end(),
                                  entries.begin(), [](const stockvalue &v) {
                                    return entry{v.line, v.at, v.text};
                                  });
  std::transform(l.faults.begin(), l.faults.end(), end,
                 [](const stockfault &f) {
                   return entry{f.line, f.at, f.text};
                 });
  std::sort(entries.begin(), entries.end(),
            [](const entry &a, const entry &b) { return a.at < b.at; });
  if (std::any_of(entries.begin(), entries.end(), [&](const entry &e) {
        return e.line < 1 || e.line > count || e.line == l.header;
      }))
    return "a value or fault on no line of the text, or on its header";
  const std::string_view body = s.starts_with("\xEF\xBB\xBF") ? s.substr(3) : s;
  const std::size_t offset = s.size() - body.size();
  // The header is the first line that is not blank.
  for (int k = 1; k < l.header; ++k) {
    const span &ln = lines[static_cast<std::size_t>(k - 1)];
    const std::size_t b = k == 1 ? offset : ln.b;
    if (!without(s.substr(b, ln.e - b), "").empty())
      return "the header is not the first line that is not blank";
  }
  if (l.sep == 0) {
    // A list: every byte but blanks, separators and quotes in what its
    // line gave.
    for (int k = 1; k <= count; ++k) {
      const span &ln = lines[static_cast<std::size_t>(k - 1)];
      const std::size_t b = k == 1 ? offset : ln.b;
      std::string got;
      for (const entry &e : entries)
        if (e.line == k)
          got += without(e.text, ",;\"");
      const std::string want =
          k == l.header ? "" : without(s.substr(b, ln.e - b), ",;\"");
      if (got != want)
        return "a list's line is not all in the values and faults named on "
               "it";
    }
    return nullptr;
  }
  // A table: one value or fault for each row that holds something, none
  // for the others. The header's row is the first that is not blank.
  std::vector<int> rows = tablerows(s, l.sep, offset);
  if (rows.empty() || rows[0] != l.header)
    return "a table's header is not its first row";
  rows.erase(rows.begin());
  std::vector<int> named(entries.size());
  std::transform(entries.begin(), entries.end(), named.begin(),
                 [](const entry &e) { return e.line; });
  if (named != rows)
    return "a table's rows are not each named once";
  return nullptr;
}

// Bytes as a recipe, one byte at a time, zeros once they run out.
struct recipe {
  const unsigned char *at;
  std::size_t left;
  unsigned next() {
    if (left == 0)
      return 0;
    --left;
    return *at++;
  }
  unsigned below(unsigned n) { return next() % n; }
};

// What the recipe wrote and what it expects read: each value kept or
// named, at its line.
struct expected {
  int line;
  int why; // STOCKWHY_NONE for a value
  mohm value;
  std::string text;
};

// v milliohms over 10^shift as exact decimal digits: its whole part and
// its fraction, trailing zeros dropped.
struct decimal {
  std::string whole, frac;
};
inline decimal decimalof(mohm v, int shift) {
  mohm scale = 1;
  for (int k = 0; k < shift; ++k)
    scale *= 10;
  decimal d{std::to_string(v / scale), std::to_string(v % scale)};
  d.frac.insert(0, static_cast<std::size_t>(shift) - d.frac.size(), '0');
  while (!d.frac.empty() && d.frac.back() == '0')
    d.frac.pop_back();
  return d;
}

// The line ends in a text.
inline int lineends(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    n += s[i] == '\n' ||
         (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'));
  return n;
}

// One entry of the recipe: its text, and what it reads as. In a table's
// cell a decimal comma needs nothing after it.
inline expected entryof(recipe *r, bool cell) {
  static const char *const junk[] = {"x", "x1", "xk", "n/a", "-", "?", "x9k"};
  static const char *const low[] = {"R47", "0", "0.5", "999m", "1m", "0R1"};
  static const char *const high[] = {"22M", "10.001M", "1G", "10000001",
                                     "10M1"};
  static const char *const units[] = {"\xCE\xA9", "\xE2\x84\xA6", "ohm", "Ohms",
                                      "OHM"};
  static const char *const blanks[] = {"", " ", "\xC2\xA0", "\xE2\x80\xAF"};
  expected x{0, STOCKWHY_NONE, 0, {}};
  const unsigned kind = r->below(12);
  if (kind == 8) {
    x.why = STOCKWHY_UNREAD;
    x.text = junk[r->below(7)];
    return x;
  }
  if (kind == 9) {
    x.why = STOCKWHY_LOW;
    x.text = low[r->below(6)];
    return x;
  }
  if (kind == 10) {
    x.why = STOCKWHY_HIGH;
    x.text = high[r->below(5)];
    return x;
  }
  if (kind == 11) {
    // A tenth of a milliohm left over.
    std::string frac = std::to_string(r->below(1000));
    frac.insert(0, 3 - frac.size(), '0');
    x.why = STOCKWHY_INEXACT;
    x.text = std::to_string(1 + r->below(9999)) + "." + frac + "5";
    return x;
  }
  // A value of 1 to 4 significant digits, moved into 1 Ω..10 MΩ.
  mohm v = 1 + static_cast<mohm>((r->next() << 8 | r->next()) % 9999);
  for (unsigned p = r->below(11); p > 0; --p)
    v *= 10;
  while (v > MOHM_MOST)
    v /= 10;
  while (v < MOHM_LEAST)
    v *= 10;
  x.value = v;
  // Its multiplier, as a letter and a power of ten of milliohms.
  const unsigned m = r->below(3);
  const char *letter = m == 0 ? "R" : m == 1 ? (r->below(2) ? "k" : "K") : "M";
  auto [whole, frac] = decimalof(v, 3 + 3 * static_cast<int>(m));
  if (r->below(4) == 0)
    whole.insert(0, "0");
  const std::string blank = blanks[r->below(4)];
  const std::string unit = blank + units[r->below(5)];
  const bool withunit = r->below(2) == 1;
  if ((kind == 2 || kind == 3) && (m > 0 || !frac.empty())) {
    // The letter in place of the point: "4k7", "47k", "4R7".
    x.text = whole + letter + frac;
  } else if ((kind == 4 || kind == 5) && !frac.empty()) {
    // A decimal comma, a multiplier or unit after it: "4,7k", "1,5 Ω";
    // "4,7" alone in a cell.
    x.text = whole + "," + frac;
    if (m > 0)
      x.text += blank + letter + (withunit ? unit : "");
    else if (!cell || withunit)
      x.text += unit;
    if (m == 0 && frac.size() == 3)
      x.why = STOCKWHY_COMMA;
  } else if ((kind == 6 || kind == 7) && m == 0 && frac.empty()) {
    // Whole ohms: "4700", "4700 Ω".
    x.text = whole + (withunit ? unit : "");
  } else {
    // A point, a multiplier, maybe a unit: "4.7k", "4.7 kΩ", "4.7 R".
    x.text = whole + (frac.empty() ? "" : "." + frac);
    if (m > 0)
      x.text += blank + letter + (withunit ? unit : "");
    else if (withunit)
      x.text += unit;
    else
      x.text += blank + letter;
  }
  return x;
}

// A recipe's stock written out, with what it should read as.
inline std::string written(recipe *r, std::vector<expected> *want, char *sep) {
  std::string s;
  want->clear();
  const bool table = r->below(2) == 1;
  const unsigned entries = 1 + r->below(24);
  int line = 1;
  if (!table) {
    *sep = 0;
    static const char *const seps[] = {"\n", "\r\n", " ",       ", ",
                                       ";",  "\t",   " ; ",     "\n\n",
                                       "\r", ",",    "\xC2\xA0"};
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string last;
    for (unsigned k = 0; k < entries; ++k) {
      // At times in quotes, read as a table's cell.
      const bool quoted = r->below(4) == 0;
      expected x = entryof(r, quoted);
      const std::string text = quoted ? '"' + x.text + '"' : x.text;
      if (k > 0) {
        std::string between = seps[r->below(11)];
        // A bare comma between digits may be a decimal comma, and makes
        // every comma of its line between digits separate.
        if (between == "," && digit(last.back()) && digit(text.front()))
          between = ", ";
        line += lineends(between);
        s += between;
      }
      s += text;
      last = text;
      x.line = line;
      want->push_back(x);
    }
  } else {
    static const char seps[] = {',', ';', '\t'};
    static const char *const names[] = {"Resistance", "resistance (Ohms)",
                                        "VALUE", "Value [\xCE\xA9]"};
    static const char *const others[] = {"",    "Part",  "q\"q", "two\nlines",
                                         "a b", "s;c,t", "x"};
    *sep = seps[r->below(3)];
    const std::string end = r->below(2) ? "\r\n" : "\n";
    if (r->below(2))
      s += "\xEF\xBB\xBF";
    const unsigned columns = 2 + r->below(3);
    const unsigned column = r->below(columns);
    // A cell, quoted where it must be, and at times where it need not.
    const auto cellof = [&](const std::string &text) {
      const bool must =
          text.find_first_of(std::string("\"\r\n") + *sep) != std::string::npos;
      if (!must && r->below(4) != 0)
        return text;
      std::string q = "\"";
      for (const char c : text) {
        q += c;
        if (c == '"')
          q += '"';
      }
      line += lineends(text);
      return q + "\"";
    };
    for (unsigned c = 0; c < columns; ++c) {
      if (c > 0)
        s += *sep;
      s += cellof(c == column ? names[r->below(4)] : "Part");
    }
    s += end;
    ++line;
    for (unsigned k = 0; k < entries; ++k) {
      expected x = entryof(r, true);
      const unsigned form = r->below(8);
      if (form == 0) {
        x.why = STOCKWHY_NOCELL;
        x.text.clear();
      }
      const int row = line;
      for (unsigned c = 0; c < columns; ++c) {
        if (c > 0)
          s += *sep;
        if (c == column)
          s += cellof(x.text);
        else
          s += cellof(form == 0 && (c == 0 || (c == 1 && column == 0))
                          ? "x"
                          : others[r->below(7)]);
      }
      s += end;
      ++line;
      if (form == 1) { // a blank line, skipped
        s += end;
        ++line;
      }
      x.line = row;
      want->push_back(x);
    }
  }
  // Values read twice are named, the first kept.
  std::vector<mohm> kept;
  for (expected &x : *want)
    if (x.why == STOCKWHY_NONE) {
      if (std::find(kept.begin(), kept.end(), x.value) != kept.end())
        x.why = STOCKWHY_TWICE;
      else
        kept.push_back(x.value);
    }
  return s;
}

// Over a recipe: nullptr where the reader (readstock, or one the checks
// of this check put in its place) gives back what was written.
inline const char *
checkrecipe(const unsigned char *data, std::size_t size,
            stocklist (*read)(std::string_view) = readstock) {
  recipe r{data, size};
  std::vector<expected> want;
  char sep = 0;
  const std::string s = written(&r, &want, &sep);
  const stocklist l = read(s);
  if (const char *failed = checkraw(s, l); failed != nullptr)
    return failed;
  if (l.sep != sep)
    return "a recipe's table read as a list, or its list as a table";
  std::size_t v = 0;
  std::size_t f = 0;
  for (const expected &x : want) {
    if (x.why == STOCKWHY_NONE) {
      if (v >= l.values.size())
        return "a value written is not read";
      const stockvalue &got = l.values[v++];
      if (got.value != x.value || got.line != x.line || got.text != x.text)
        return "a value written is read as another, or at another line";
      continue;
    }
    if (f >= l.faults.size())
      return "a fault written is not named";
    const stockfault &got = l.faults[f++];
    if (got.why != x.why || got.line != x.line ||
        (x.why != STOCKWHY_NOCELL && got.text != x.text))
      return "a fault written is named otherwise";
  }
  if (v != l.values.size() || f != l.faults.size())
    return "more is read than a recipe wrote";
  return nullptr;
}

} // namespace stockcheck

#endif
