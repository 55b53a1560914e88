// The words of a design request and the numbers of its result.
#include "design/request.h"

#include "design/design.h"
#include "design/exact.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// In each of these tables a word's position is its number: lookup returns the index and designname
// goes back from it, so the order must follow the enumerators. "E24" stands at index 3, which is
// VS_E24. A word left out would shift those after it and leave a null pointer at the end of the
// table.
constexpr const char *codes[DESIGN_CODES] = {
    "ok",       "empty",      "badinput", "badnumber", "badfixed",
    "badpower", "badcurrent", "badlimit", "badrequest"};
constexpr const char *limits[LIM_COUNT] = {"part0",   "part1", "total",
                                           "current", "rout",  "power"};
constexpr const char *fields[DF_TARGET + 1] = {
    "vin", "vout", "vref", "iadj", "gain", "rload", "leakage", "target"};
constexpr const char *circuits[DC_COUNT] = {
    "divider", "regulator", "adjustable", "noninverting", "inverting"};
constexpr const char *series[VS_COUNT] = {"E3",  "E6",  "E12",  "E24",
                                          "E48", "E96", "E192", "mix"};
constexpr const char *sizes[SIZE_COUNT] = {"none", "decade", "current", "total",
                                           "rout"};

struct kind {
  const char *const *names;
  int count;
};
// The order here is fixed too: designname takes the index as its kind, designread looks circuits
// up in kinds[3], and word looks series and sizes up in kinds[4] and kinds[5].
constexpr kind kinds[] = {{codes, DESIGN_CODES},   {limits, LIM_COUNT},
                          {fields, DF_TARGET + 1}, {circuits, DC_COUNT},
                          {series, VS_COUNT},      {sizes, SIZE_COUNT}};

// A word's part from b up to e.
struct span {
  const char *b;
  const char *e;
  bool is(const char *s) const {
    // A span points into the request and has no terminator of its own, so the lengths must agree
    // first; otherwise "part0" would match the start of "part0lo".
    const auto n = static_cast<std::size_t>(e - b);
    return std::strlen(s) == n && std::strncmp(b, s, n) == 0;
  }
};

int lookup(const kind &k, span w) {
  for (int i = 0; i < k.count; ++i)
    if (w.is(k.names[i]))
      return i;
  return -1;
}

// The value's text as its own string, for readdecimal; false where it
// is too long to be any number read here.
bool text(span w, char (&out)[40]) {
  const auto n = static_cast<std::size_t>(w.e - w.b);
  // One of the 40 places is kept for the terminator, so at most 39 characters pass.
  if (n >= sizeof out)
    return false;
  std::memcpy(out, w.b, n);
  out[n] = '\0';
  return true;
}

bool dec(span w, decimal *out) {
  char t[40];
  return text(w, t) && readdecimal(t, out);
}

bool whole(span w, int *out) {
  decimal d{};
  // The value is digits times 10^exp, so a negative exponent is refused as not whole, and one
  // above 3 is refused before the loop. Digits 12 with exponent 1 give 120.
  if (!dec(w, &d) || d.exp < 0 || d.exp > 3)
    return false;
  std::int64_t v = d.digits;
  for (int e = 0; e < d.exp; ++e)
    v *= 10;
  if (v > 1000)
    return false;
  *out = static_cast<int>(v);
  return true;
}

// A fraction below 1, such as a tolerance.
bool fraction(span w, double *out) {
  decimal d{};
  if (!dec(w, &d))
    return false;
  // The power of ten is applied as an exact fraction, so the test against 1 sees no rounding; only
  // fvalue rounds, once. Digits 5 with exponent -2 become 5/100, then the double nearest 0.05.
  frac f = fof(d.digits);
  for (int e = 0; e < d.exp; ++e)
    f = fmul(f, fof(10));
  for (int e = 0; e > d.exp; --e)
    f = fdiv(f, fof(10));
  if (fcmp(f, fof(1)) >= 0)
    return false;
  *out = fvalue(f);
  return true;
}

// Ohms as typed, in whole milliohms, or false where the decimal is not
// a whole count of them or lies beyond the decades.
bool ohms(span w, mohm *out) {
  decimal d{};
  if (!dec(w, &d))
    return false;
  std::int64_t v = d.digits;
  // The 3 turns ohms into milliohms. Digits 47 with exponent -1 (4.7 ohms) leave e = 2 and give
  // 4700; digits 12345 with exponent -4 leave e = -1, and the final 5 cannot be divided away, so
  // the value is refused.
  for (int e = d.exp + 3; e < 0; ++e) {
    if (v % 10 != 0)
      return false;
    v /= 10;
  }
  for (int e = d.exp + 3; e > 0; --e) {
    // Checked before each step, so a large exponent ends the loop soon after the bound is passed
    // instead of multiplying on.
    if (v > MOHM_MOST)
      return false;
    v *= 10;
  }
  if (v > MOHM_MOST)
    return false;
  *out = v;
  return true;
}

// Ohms separated by commas, each a value of the decades, into out:
// sorted, each once, where `sorted` (a stock, never empty); else as
// written, and none for an empty word.
bool ohmslist(span w, std::vector<mohm> *out, bool sorted) {
  if (!out)
    return false;
  out->clear();
  if (w.b == w.e && !sorted)
    return true; // nothing excluded
  // The bound is b <= w.e, not b < w.e, so an empty piece after a last comma still goes to ohms
  // instead of being dropped. After the last piece b is w.e + 1, which ends the loop.
  for (const char *b = w.b; b <= w.e;) {
    const char *e = b;
    while (e < w.e && *e != ',')
      ++e;
    mohm v = 0;
    // ohms itself lets zero and other small values through, so the lower bound is applied here.
    if (!ohms({b, e}, &v) || v < MOHM_LEAST)
      return false;
    out->push_back(v);
    b = e + 1;
  }
  if (sorted) {
    // unique drops only neighbouring duplicates, so the sort must come first: 10,4.7,10 becomes
    // 4700, 10000.
    std::sort(out->begin(), out->end());
    out->erase(std::unique(out->begin(), out->end()), out->end());
  }
  return true;
}

bool blank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// A word key=value.
struct keyed {
  span key;
  span value;
};

// One word read into r, its lists into *lists.
bool word(const keyed &w, designrequest &r, designlists *lists) {
  // Fields are set in r as they are read, even where the word then fails; that does no harm
  // because designread drops r on failure. A key given twice keeps its last value.
  const span &key = w.key;
  const span &v = w.value;
  decimal *const decs[] = {&r.vin,  &r.vout,  &r.vref,    &r.iadj,
                           &r.gain, &r.rload, &r.leakage, &r.sizetarget};
  const char *const decnames[] = {"vin",  "vout",  "vref",    "iadj",
                                  "gain", "rload", "leakage", "target"};
  // The pointers and the names run in parallel, so a new field needs its entry at the same index
  // in both arrays; the same holds for the two pairs below.
  for (std::size_t i = 0; i < std::size(decs); ++i)
    if (key.is(decnames[i]))
      return dec(v, decs[i]);
  dbound *const bounds[] = {&r.totallo,   &r.totalhi,   &r.routlo, &r.routhi,
                            &r.currentlo, &r.currenthi, &r.power};
  const char *const boundnames[] = {"totallo", "totalhi",   "routlo",
                                    "routhi",  "currentlo", "currenthi",
                                    "power"};
  for (std::size_t i = 0; i < std::size(bounds); ++i)
    if (key.is(boundnames[i]))
      return (bounds[i]->set = dec(v, &bounds[i]->value));
  int *const ints[] = {&r.low, &r.high, &r.sizepart, &r.sizeexp, &r.rows};
  const char *const intnames[] = {"low", "high", "sizepart", "sizeexp", "rows"};
  for (std::size_t i = 0; i < std::size(ints); ++i)
    if (key.is(intnames[i]))
      return whole(v, ints[i]);
  if (key.is("series"))
    return (r.series = lookup(kinds[4], v)) >= 0;
  if (key.is("size"))
    return (r.sizeby = lookup(kinds[5], v)) >= 0;
  if (key.is("third")) {
    int on = 0;
    if (!whole(v, &on) || on > 1)
      return false;
    r.third = on == 1;
    return true;
  }
  if (key.is("stock") || key.is("exclude")) {
    const bool stock = key.is("stock");
    // Without lists l is null, ohmslist refuses it, and the word counts as unread before l is used
    // below. The request gets a pointer into the vector's storage, so the lists must outlive it
    // and stay unchanged while it is in use.
    std::vector<mohm> *l = !lists  ? nullptr
                           : stock ? &lists->stock
                                   : &lists->exclude;
    if (!ohmslist(v, l, stock))
      return false;
    (stock ? r.values : r.exclude) = {l->data(), static_cast<int>(l->size())};
    return true;
  }
  if (key.is("tolparts"))
    return fraction(v, &r.tolparts);
  if (key.is("tolvref"))
    return fraction(v, &r.tolvref);
  if (key.is("iadjmax"))
    return fraction(v, &r.iadjmax);
  for (int p = 0; p < 2; ++p) {
    const char fixed[] = {'p', 'a', 'r', 't', static_cast<char>('0' + p), 0};
    const char lo[] = {'p', 'a', 'r', 't', static_cast<char>('0' + p),
                       'l', 'o', 0};
    const char hi[] = {'p', 'a', 'r', 't', static_cast<char>('0' + p),
                       'h', 'i', 0};
    if (key.is(fixed)) {
      // A fixed part is a range whose two ends are equal. Zero is refused here, though the lo and
      // hi words accept it.
      const bool ok = ohms(v, &r.partlo[p]) && r.partlo[p] != 0;
      r.parthi[p] = r.partlo[p];
      return ok;
    }
    if (key.is(lo))
      return ohms(v, &r.partlo[p]);
    if (key.is(hi))
      return ohms(v, &r.parthi[p]);
  }
  return false;
}

} // namespace

// The request is built in a local and copied to *out only once every word has been read, so a
// failure leaves *out as it was. *lists has no such protection: a stock or exclude word read
// before the failure has already changed it.
int designread(const char *words, designrequest *out, designlists *lists) {
  designrequest r = designdefaults(DC_DIVIDER);
  bool first = true;
  const char *p = words;
  for (;;) {
    while (blank(*p))
      ++p;
    if (*p == '\0')
      break;
    const char *start = p;
    const char *eq = nullptr;
    // Only the first equals sign splits the word; later ones belong to the value.
    for (; *p != '\0' && !blank(*p); ++p)
      if (*p == '=' && !eq)
        eq = p;
    const auto at = static_cast<int>(start - words);
    if (!eq)
      return at;
    const keyed w{{start, eq}, {eq + 1, p}};
    // One test for two faults: a first word that is not circuit, and a circuit word further on,
    // which would replace everything read so far with defaults.
    if (first != w.key.is("circuit"))
      return at;
    if (first) {
      first = false;
      const int c = lookup(kinds[3], w.value);
      if (c < 0)
        return at;
      r = designdefaults(c);
    } else if (!word(w, r, lists)) {
      return at;
    }
  }
  // A request of blanks alone names no circuit and fails at offset 0.
  if (first)
    return 0;
  *out = r;
  return -1;
}

int designflat(const designresult &result, double *out, int room) {
  // Worked out from the constants, not from what is put, so the head and row lists below must keep
  // exactly 5 and 20 entries. Two rows need 5 + 2 * 20 = 45.
  const int need =
      DESIGN_HEAD + DESIGN_ROW * static_cast<int>(result.rows.size());
  int n = 0;
  const auto put = [&](double x) {
    // Past room the count goes on but nothing is written, so a call with room 0 only asks for the
    // size.
    if (n < room)
      out[n] = x;
    ++n;
  };
  put(result.code);
  put(result.limit);
  put(result.field);
  put(static_cast<double>(result.pairs));
  put(static_cast<double>(result.rows.size()));
  for (const designrow &r : result.rows) {
    for (const double x : {static_cast<double>(r.part[0]),
                           static_cast<double>(r.part[1]),
                           r.value,
                           r.error,
                           r.current,
                           r.total,
                           r.rout,
                           r.power[0],
                           r.power[1],
                           r.leakage,
                           r.iadj,
                           r.band[0],
                           r.band[1],
                           static_cast<double>(r.leg),
                           static_cast<double>(r.how),
                           static_cast<double>(r.values[0]),
                           static_cast<double>(r.values[1]),
                           r.legpower[0],
                           r.legpower[1],
                           r.ohms})
      put(x);
  }
  return need;
}

const char *designname(int kind, int index) {
  // kind is checked before it indexes kinds for the count. A caller can list a kind by counting
  // index up from 0 until nullptr comes back.
  if (kind < 0 || kind >= static_cast<int>(std::size(kinds)) || index < 0 ||
      index >= kinds[kind].count)
    return nullptr;
  return kinds[kind].names[index];
}
