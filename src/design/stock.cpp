// The stock reader: a list or a table of resistances into exact values
// (the rules are in stock.h). Numbers are read digit by digit into an
// integer count of milliohms; nothing is rounded.
#include "design/stock.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char *codenames[STOCK_CODES] = {"read", "empty", "novalue",
                                                "nottext"};
constexpr const char *whynames[STOCKWHY_COUNT] = {
    "none",  "unread", "low",   "high", "inexact", "comma",
    "twice", "nocell", "quote", "nul",  "utf8"};

bool isdigitc(char c) { return c >= '0' && c <= '9'; }

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool startsnocase(std::string_view s, std::size_t i, std::string_view word) {
  if (s.size() - std::min(i, s.size()) < word.size())
    return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower(s[i + k]) != word[k])
      return false;
  return true;
}

// The no-break, thin and narrow no-break spaces, as pasted from pages
// that set "4.7 kΩ" with one.
constexpr std::array<std::string_view, 3> wideblanks = {
    "\xC2\xA0", "\xE2\x80\x89", "\xE2\x80\xAF"};

// The length of the blank that starts at s[i]; 0 where none does.
std::size_t blankat(std::string_view s, std::size_t i) {
  if (i >= s.size())
    return 0;
  const char c = s[i];
  if (c == ' ' || c == '\t' || c == '\v' || c == '\f')
    return 1;
  for (const std::string_view w : wideblanks)
    if (s.substr(i).starts_with(w))
      return w.size();
  return 0;
}

// The length of the blank that ends at s[end - 1]; 0 where none does.
std::size_t blankbefore(std::string_view s, std::size_t end) {
  const std::string_view head = s.substr(0, end);
  if (head.empty())
    return 0;
  const char c = head.back();
  if (c == ' ' || c == '\t' || c == '\v' || c == '\f')
    return 1;
  for (const std::string_view w : wideblanks)
    if (head.ends_with(w))
      return w.size();
  return 0;
}

std::string_view trim(std::string_view s) {
  for (std::size_t n = blankat(s, 0); n > 0; n = blankat(s, 0))
    s.remove_prefix(n);
  for (std::size_t n = blankbefore(s, s.size()); n > 0;
       n = blankbefore(s, s.size()))
    s.remove_suffix(n);
  return s;
}

std::size_t blanksat(std::string_view s, std::size_t i) {
  std::size_t k = i;
  for (std::size_t n = blankat(s, k); n > 0; n = blankat(s, k))
    k += n;
  return k - i;
}

// A multiplier at s[i]: its length, and its power of ten in *exp.
std::size_t multat(std::string_view s, std::size_t i, int *exp) {
  if (i >= s.size())
    return 0;
  if (startsnocase(s, i, "meg")) {
    *exp = 6;
    return 3;
  }
  switch (s[i]) {
  case 'R':
  case 'r':
    *exp = 0;
    return 1;
  case 'm':
    *exp = -3;
    return 1;
  case 'k':
  case 'K':
    *exp = 3;
    return 1;
  case 'M':
    *exp = 6;
    return 1;
  case 'G':
    *exp = 9;
    return 1;
  default:
    return 0;
  }
}

// A unit at s[i]: the length of "Ω" (the Greek capital omega or the ohm
// sign), "ohm" or "ohms", any case.
std::size_t unitat(std::string_view s, std::size_t i) {
  const std::string_view rest = s.substr(std::min(i, s.size()));
  if (rest.starts_with("\xCE\xA9"))
    return 2;
  if (rest.starts_with("\xE2\x84\xA6"))
    return 3;
  if (startsnocase(s, i, "ohms"))
    return 4;
  if (startsnocase(s, i, "ohm"))
    return 3;
  return 0;
}

// Whether w is a multiplier, a unit or both, and nothing else.
bool suffixword(std::string_view w) {
  int exp = 0;
  const std::size_t m = multat(w, 0, &exp);
  if (m == w.size() && m > 0)
    return true;
  const bool r = m == 1 && (w[0] == 'R' || w[0] == 'r');
  const std::size_t u = r ? 0 : unitat(w, m);
  return u > 0 && m + u == w.size();
}

std::string_view digitsat(std::string_view s, std::size_t *i) {
  const std::size_t b = *i;
  while (*i < s.size() && isdigitc(s[*i]))
    ++*i;
  return s.substr(b, *i - b);
}

// The value of the digits int.frac times 10^exp ohms, in milliohms.
int milliohms(std::string_view whole, std::string_view frac, int exp,
              mohm *value) {
  while (!whole.empty() && whole.front() == '0')
    whole.remove_prefix(1);
  while (!frac.empty() && frac.back() == '0')
    frac.remove_suffix(1);
  // The power of ten of the last significant digit, in milliohms.
  long long e = exp + 3 - static_cast<long long>(frac.size());
  if (whole.empty())
    while (!frac.empty() && frac.front() == '0')
      frac.remove_prefix(1);
  if (frac.empty())
    while (!whole.empty() && whole.back() == '0') {
      whole.remove_suffix(1);
      ++e;
    }
  const std::string sig = std::string(whole) + std::string(frac);
  const auto digits = static_cast<long long>(sig.size());
  // The count of digits before the point, in milliohms; past 18 the value
  // is beyond any bound, and the whole part read from them is exact.
  const long long places = digits + e;
  if (digits == 0 || places <= 0)
    return STOCKWHY_LOW;
  if (places > 18)
    return STOCKWHY_HIGH;
  mohm v = 0;
  for (long long k = 0; k < places; ++k)
    v = v * 10 + (k < digits ? sig[static_cast<std::size_t>(k)] - '0' : 0);
  // With digits after the point, the value lies strictly between v and
  // v + 1, on the same side of each bound as v.
  if (v < MOHM_LEAST)
    return STOCKWHY_LOW;
  if (v > MOHM_MOST || (v == MOHM_MOST && e < 0))
    return STOCKWHY_HIGH;
  if (e < 0)
    return STOCKWHY_INEXACT;
  *value = v;
  return STOCKWHY_NONE;
}

// Where a cell or a list's line ends, and where the next begins.
bool lineendat(std::string_view s, std::size_t i) {
  return i < s.size() && (s[i] == '\n' || s[i] == '\r');
}

std::size_t skiplineend(std::string_view s, std::size_t i) {
  if (i < s.size() && s[i] == '\r')
    return i + 1 < s.size() && s[i + 1] == '\n' ? i + 2 : i + 1;
  return i < s.size() && s[i] == '\n' ? i + 1 : i;
}

// The first byte that keeps bytes from being text, or s.size(): a NUL, or
// a sequence that is not UTF-8 (overlong, a surrogate, past U+10FFFF,
// cut short). *why says which.
std::size_t nottextat(std::string_view s, int *why) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0) {
      *why = STOCKWHY_NUL;
      return i;
    }
    std::size_t n = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (c < 0x80)
      n = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      n = 1;
    else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0)
        low = 0xA0;
      if (c == 0xED)
        high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0)
        low = 0x90;
      if (c == 0xF4)
        high = 0x8F;
    } else {
      *why = STOCKWHY_UTF8;
      return i;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      const auto d =
          static_cast<unsigned char>(i + k < s.size() ? s[i + k] : 0);
      if (d < (k == 1 ? low : 0x80) || d > (k == 1 ? high : 0xBF)) {
        *why = STOCKWHY_UTF8;
        return i;
      }
    }
    i += n + 1;
  }
  return s.size();
}

// What is read, in order, before duplicates are set apart.
struct reading {
  std::string_view all;
  stocklist *out;
  int line = 1;

  void take(std::size_t at, std::string_view text) {
    mohm v = 0;
    const int why = readresistance(text, &v);
    if (why == STOCKWHY_NONE)
      out->values.push_back({v, line, at, std::string(text)});
    else
      name(at, text, why);
  }
  void name(std::size_t at, std::string_view text, int why) {
    out->faults.push_back({line, why, at, std::string(text)});
  }
};

// Whether the comma at s[c], a digit on each side, is a decimal comma by
// its neighbours alone; *between set where it stands between two numbers
// that stand alone, neither with a multiplier.
bool decimalcomma(std::string_view s, std::size_t c, bool *between) {
  std::size_t p = c;
  while (p > 0 && isdigitc(s[p - 1]))
    --p;
  const bool alone =
      p == 0 || s[p - 1] == ',' || s[p - 1] == ';' || blankbefore(s, p) > 0;
  std::size_t j = c + 1;
  digitsat(s, &j);
  const std::size_t k = j + blanksat(s, j);
  std::size_t w = k;
  while (w < s.size() && blankat(s, w) == 0 && s[w] != ',' && s[w] != ';')
    ++w;
  const bool suffix = w > k && suffixword(s.substr(k, w - k));
  *between = alone && !suffix;
  return alone && suffix;
}

// One line of a list, from offset base of the input.
void readlistline(reading *r, std::string_view s, std::size_t base) {
  // Quoted values first: a quote where a value may start, to the next
  // quote; one that does not close is a byte like any other.
  std::vector<std::size_t> quoted(s.size(), 0); // the closing quote's end
  for (std::size_t i = 0, after = 0; i < s.size(); ++i) {
    const bool start = i == 0 || i == after || s[i - 1] == ',' ||
                       s[i - 1] == ';' || blankbefore(s, i) > 0;
    if (s[i] != '"' || !start)
      continue;
    const std::size_t close = s.find('"', i + 1);
    if (close == std::string_view::npos)
      break;
    quoted[i] = close + 1;
    i = close;
    after = close + 1;
  }
  // Commas with a digit on each side, outside quotes, decided for the
  // whole line first.
  std::vector<bool> decimal(s.size(), false);
  bool between = false;
  for (std::size_t c = 0; c + 1 < s.size(); ++c) {
    if (quoted[c] > 0) {
      c = quoted[c] - 1;
      continue;
    }
    if (c > 0 && s[c] == ',' && isdigitc(s[c - 1]) && isdigitc(s[c + 1])) {
      bool b = false;
      decimal[c] = decimalcomma(s, c, &b);
      between = between || b;
    }
  }
  const auto separates = [&](std::size_t i) {
    return s[i] == ';' || (s[i] == ',' && (between || !decimal[i]));
  };
  // Pieces between separators; a multiplier or unit after blanks alone
  // joins the piece before it where the two read together.
  std::size_t b = 0;
  std::size_t e = 0;
  bool open = false;
  bool blankonly = true;
  for (std::size_t i = 0; i < s.size();) {
    if (const std::size_t n = blankat(s, i); n > 0) {
      i += n;
      continue;
    }
    if (quoted[i] > 0) {
      // One value, read as a table's cell is; nothing where blank.
      if (open)
        r->take(base + b, s.substr(b, e - b));
      open = false;
      blankonly = true;
      if (const std::string_view inside =
              trim(s.substr(i + 1, quoted[i] - i - 2));
          !inside.empty())
        r->take(base + i, inside);
      i = quoted[i];
      continue;
    }
    if (separates(i)) {
      blankonly = false;
      ++i;
      continue;
    }
    const std::size_t from = i;
    while (i < s.size() && blankat(s, i) == 0 && !separates(i) &&
           quoted[i] == 0)
      ++i;
    const std::string_view piece = s.substr(from, i - from);
    mohm v = 0;
    if (open && blankonly && suffixword(piece) &&
        readresistance(s.substr(b, i - b), &v) != STOCKWHY_UNREAD) {
      e = i;
    } else {
      if (open)
        r->take(base + b, s.substr(b, e - b));
      b = from;
      e = i;
      open = true;
    }
    blankonly = true;
  }
  if (open)
    r->take(base + b, s.substr(b, e - b));
}

// The lines of a list from offset from.
void readlist(reading *r, std::size_t from) {
  const std::string_view s = r->all;
  std::size_t i = from;
  while (i < s.size()) {
    std::size_t end = i;
    while (end < s.size() && !lineendat(s, end))
      ++end;
    readlistline(r, s.substr(i, end - i), i);
    i = skiplineend(s, end);
    if (end < s.size())
      ++r->line;
  }
}

// One record of a table at *pos, its cells unquoted into cells; *pos is
// left at the next record, *lines counts the line ends it took. False
// where a quote does not close: the record is then its first line.
bool readrecord(std::string_view s, std::size_t *pos, char sep,
                std::vector<std::string> *cells, int *lines) {
  cells->clear();
  *lines = 0;
  std::size_t i = *pos;
  int seen = 0;
  for (;;) {
    std::string cell;
    // Blanks before a quote, a tab that separates not among them.
    std::size_t q = i;
    for (std::size_t n = blankat(s, q); n > 0 && s[q] != sep; n = blankat(s, q))
      q += n;
    if (q < s.size() && s[q] == '"') {
      i = q;
      ++i;
      for (;;) {
        if (i >= s.size()) {
          // Never closed: the record ends with its first line.
          std::size_t end = *pos;
          while (end < s.size() && !lineendat(s, end))
            ++end;
          *pos = skiplineend(s, end);
          *lines = end < s.size() ? 1 : 0;
          return false;
        }
        if (s[i] == '"') {
          if (i + 1 < s.size() && s[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (lineendat(s, i)) {
          const std::size_t next = skiplineend(s, i);
          cell.append(s.substr(i, next - i));
          i = next;
          ++seen;
          continue;
        }
        cell += s[i++];
      }
    }
    while (i < s.size() && s[i] != sep && !lineendat(s, i))
      cell += s[i++];
    cells->push_back(std::move(cell));
    if (i < s.size() && s[i] == sep) {
      ++i;
      continue;
    }
    if (i < s.size()) {
      i = skiplineend(s, i);
      ++seen;
    }
    *pos = i;
    *lines = seen;
    return true;
  }
}

// Whether a header cell names the resistance: 2 for "Resistance", 1 for
// "Value", either with a unit in brackets after it; else 0.
int headerkind(std::string_view cell) {
  cell = trim(cell);
  int kind = 0;
  if (startsnocase(cell, 0, "resistance")) {
    kind = 2;
    cell.remove_prefix(10);
  } else if (startsnocase(cell, 0, "value")) {
    kind = 1;
    cell.remove_prefix(5);
  } else {
    return 0;
  }
  cell = trim(cell);
  if (cell.empty())
    return kind;
  char close = '\0';
  if (cell.front() == '(')
    close = ')';
  else if (cell.front() == '[')
    close = ']';
  return close != 0 && cell.back() == close ? kind : 0;
}

// The column of a header's cells that holds resistance, or -1.
int resistancecolumn(const std::vector<std::string> &cells) {
  int best = -1;
  int bestkind = 0;
  for (std::size_t k = 0; k < cells.size(); ++k)
    if (const int kind = headerkind(cells[k]); kind > bestkind) {
      best = static_cast<int>(k);
      bestkind = kind;
    }
  return best;
}

bool blankcells(const std::vector<std::string> &cells) {
  return std::all_of(cells.begin(), cells.end(),
                     [](const std::string &c) { return trim(c).empty(); });
}

// The rows of a table from offset from, its header's line already read.
void readtable(reading *r, std::size_t from) {
  const std::string_view s = r->all;
  std::vector<std::string> cells;
  const auto column = static_cast<std::size_t>(r->out->column);
  std::size_t i = from;
  while (i < s.size()) {
    const std::size_t start = i;
    int lines = 0;
    const bool closed = readrecord(s, &i, r->out->sep, &cells, &lines);
    std::size_t end = i;
    while (end > start && lineendat(s, end - 1))
      --end;
    const std::string_view raw = trim(s.substr(start, end - start));
    if (!closed)
      r->name(start, raw, STOCKWHY_QUOTE);
    else if (blankcells(cells))
      ;
    else if (column >= cells.size() || trim(cells[column]).empty())
      r->name(start, raw, STOCKWHY_NOCELL);
    else
      r->take(start, trim(cells[column]));
    r->line += lines;
  }
}

// Sets apart the second and later of a value, in the order read.
void keeponce(stocklist *out) {
  std::vector<std::size_t> order(out->values.size());
  for (std::size_t k = 0; k < order.size(); ++k)
    order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return out->values[a].value != out->values[b].value
               ? out->values[a].value < out->values[b].value
               : a < b;
  });
  std::vector<bool> twice(order.size(), false);
  for (std::size_t k = 1; k < order.size(); ++k)
    twice[order[k]] =
        out->values[order[k]].value == out->values[order[k - 1]].value;
  std::vector<stockvalue> kept;
  std::vector<stockfault> faults;
  std::size_t f = 0;
  for (std::size_t k = 0; k < out->values.size(); ++k) {
    stockvalue &v = out->values[k];
    if (!twice[k]) {
      kept.push_back(std::move(v));
      continue;
    }
    // In the order read, among the other faults.
    while (f < out->faults.size() && out->faults[f].at <= v.at)
      faults.push_back(std::move(out->faults[f++]));
    faults.push_back({v.line, STOCKWHY_TWICE, v.at, std::move(v.text)});
  }
  while (f < out->faults.size())
    faults.push_back(std::move(out->faults[f++]));
  out->values = std::move(kept);
  out->faults = std::move(faults);
}

} // namespace

const char *stockcodename(int code) {
  if (code < 0 || code >= STOCK_CODES)
    return "";
  return codenames[static_cast<std::size_t>(code)];
}

const char *stockwhyname(int why) {
  if (why < 0 || why >= STOCKWHY_COUNT)
    return "";
  return whynames[static_cast<std::size_t>(why)];
}

int readresistance(std::string_view text, mohm *value) {
  const std::string_view t = trim(text);
  std::size_t i = 0;
  const std::string_view whole = digitsat(t, &i);
  char mark = 0;
  std::string_view frac;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    mark = t[i++];
    frac = digitsat(t, &i);
  }
  bool digits = !whole.empty() || !frac.empty();
  const std::size_t gap = blanksat(t, i);
  int exp = 0;
  bool ohmletter = false;
  if (const std::size_t m = multat(t, i + gap, &exp); m > 0) {
    ohmletter = t[i + gap] == 'R' || t[i + gap] == 'r';
    // The letter in place of the point: "4k7", "2M2"; before the digits
    // only as R ("R47").
    const bool inplace =
        mark == 0 && gap == 0 && m == 1 && (digits || ohmletter);
    i += gap + m;
    if (inplace && i < t.size() && isdigitc(t[i])) {
      frac = digitsat(t, &i);
      digits = true;
    }
  }
  if (!digits)
    return STOCKWHY_UNREAD;
  if (!ohmletter) {
    const std::size_t g = blanksat(t, i);
    if (const std::size_t u = unitat(t, i + g); u > 0)
      i += g + u;
  }
  if (i != t.size())
    return STOCKWHY_UNREAD;
  if (mark == ',' && frac.size() == 3 && exp == 0)
    return STOCKWHY_COMMA;
  return milliohms(whole, frac, exp, value);
}

stocklist readstock(std::string_view bytes) {
  stocklist out{STOCK_EMPTY, {}, {}, 0, 0, -1, {}};
  int why = STOCKWHY_NONE;
  if (const std::size_t bad = nottextat(bytes, &why); bad < bytes.size()) {
    const std::string_view head = bytes.substr(0, bad);
    int line = 1;
    for (std::size_t i = 0; i < head.size();)
      if (lineendat(head, i)) {
        i = skiplineend(head, i);
        ++line;
      } else {
        ++i;
      }
    out.code = STOCK_NOTTEXT;
    out.faults.push_back({line, why, bad, {}});
    return out;
  }
  reading r{bytes, &out};
  std::size_t from = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // The first line that is not blank may be a table's header.
  std::size_t first = from;
  int firstline = 1;
  for (;;) {
    std::size_t end = first;
    while (end < bytes.size() && !lineendat(bytes, end))
      ++end;
    if (!trim(bytes.substr(first, end - first)).empty() || end == bytes.size())
      break;
    first = skiplineend(bytes, end);
    ++firstline;
  }
  std::vector<std::string> cells;
  std::size_t most = 0;
  for (const char sep : {',', ';', '\t'}) {
    std::size_t pos = first;
    int lines = 0;
    if (!readrecord(bytes, &pos, sep, &cells, &lines))
      continue;
    const int column = resistancecolumn(cells);
    if (column >= 0 && cells.size() > most) {
      most = cells.size();
      out.header = firstline;
      out.sep = cells.size() > 1 ? sep : '\0';
      out.column = cells.size() > 1 ? column : -1;
      out.name = trim(cells[static_cast<std::size_t>(column)]);
      from = pos;
      r.line = firstline + lines;
    }
  }
  if (out.sep != 0)
    readtable(&r, from);
  else
    readlist(&r, from);
  keeponce(&out);
  out.code = !out.values.empty()   ? STOCK_READ
             : !out.faults.empty() ? STOCK_NOVALUE
                                   : STOCK_EMPTY;
  return out;
}
