// The words of a design request and the JSON of its result.
#include "design/request.h"

#include "design/design.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char *circuits[DC_COUNT] = {
    "divider", "regulator", "adjustable", "noninverting", "inverting"};
constexpr const char *series[VS_COUNT] = {"E3",  "E6",  "E12",  "E24",
                                          "E48", "E96", "E192", "mix"};
constexpr const char *sizes[SIZE_COUNT] = {"none", "decade", "current", "total",
                                           "rout"};
constexpr const char *codes[DESIGN_CODES] = {
    "ok",       "empty",      "badinput", "badnumber", "badfixed",
    "badpower", "badcurrent", "badlimit", "badrequest"};
constexpr const char *limits[LIM_COUNT] = {"part0",   "part1", "total",
                                           "current", "rout",  "power"};
constexpr const char *fields[] = {"vin",  "vout",  "vref",    "iadj",
                                  "gain", "rload", "leakage", "target"};

template <int n>
int lookup(const char *const (&names)[n], const std::string &w) {
  for (int i = 0; i < n; ++i)
    if (w == names[i])
      return i;
  return -1;
}

bool whole(const std::string &w, int *out) {
  char *end = nullptr;
  const long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end != '\0' || v < -1000 || v > 1000)
    return false;
  *out = static_cast<int>(v);
  return true;
}

bool number(const std::string &w, double *out) {
  char *end = nullptr;
  const double v = std::strtod(w.c_str(), &end);
  if (w.empty() || *end != '\0' || !(v >= 0 && v < 1))
    return false;
  *out = v;
  return true;
}

// Ohms as typed, in whole milliohms, or false where the decimal is not
// a whole count of them or lies beyond the decades.
bool ohms(const std::string &w, mohm *out) {
  decimal d{};
  if (!readdecimal(w.c_str(), &d))
    return false;
  std::int64_t v = d.digits;
  int e = d.exp + 3;
  for (; e < 0; ++e) {
    if (v % 10 != 0)
      return false;
    v /= 10;
  }
  for (; e > 0; --e) {
    if (v > MOHM_MOST)
      return false;
    v *= 10;
  }
  if (v > MOHM_MOST)
    return false;
  *out = v;
  return true;
}

void put(std::string &s, double x) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g", x);
  s += b;
}

void put(std::string &s, const char *key, double x) {
  s += '"';
  s += key;
  s += "\":";
  put(s, x);
}

void name(std::string &s, const char *key, const char *value) {
  s += '"';
  s += key;
  s += "\":";
  if (value) {
    s += '"';
    s += value;
    s += '"';
  } else {
    s += "null";
  }
}

} // namespace

std::string designread(const char *words, designrequest *out) {
  designrequest r = designdefaults(DC_DIVIDER);
  bool first = true;
  const char *p = words;
  for (;;) {
    while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')
      ++p;
    if (*p == '\0')
      break;
    const char *start = p;
    while (*p != '\0' && *p != ' ' && *p != '\n' && *p != '\t' && *p != '\r')
      ++p;
    std::string word(start, p);
    const std::size_t eq = word.find('=');
    if (eq == std::string::npos)
      return word;
    std::string key = word.substr(0, eq);
    const std::string v = word.substr(eq + 1);
    if (first != (key == "circuit"))
      return key;
    first = false;
    decimal *dec = key == "vin"       ? &r.vin
                   : key == "vout"    ? &r.vout
                   : key == "vref"    ? &r.vref
                   : key == "iadj"    ? &r.iadj
                   : key == "gain"    ? &r.gain
                   : key == "rload"   ? &r.rload
                   : key == "leakage" ? &r.leakage
                   : key == "target"  ? &r.sizetarget
                                      : nullptr;
    dbound *bound = key == "totallo"     ? &r.totallo
                    : key == "totalhi"   ? &r.totalhi
                    : key == "routlo"    ? &r.routlo
                    : key == "routhi"    ? &r.routhi
                    : key == "currentlo" ? &r.currentlo
                    : key == "currenthi" ? &r.currenthi
                    : key == "power"     ? &r.power
                                         : nullptr;
    bool ok = true;
    if (dec) {
      ok = readdecimal(v.c_str(), dec);
    } else if (bound) {
      bound->set = readdecimal(v.c_str(), &bound->value);
      ok = bound->set;
    } else if (key == "circuit") {
      const int c = lookup(circuits, v);
      ok = c >= 0;
      if (ok)
        r = designdefaults(c);
    } else if (key == "series") {
      r.series = lookup(series, v);
      ok = r.series >= 0;
    } else if (key == "size") {
      r.sizeby = lookup(sizes, v);
      ok = r.sizeby >= 0;
    } else if (key == "low" || key == "high" || key == "sizepart" ||
               key == "sizeexp" || key == "rows") {
      int *at = key == "low"        ? &r.low
                : key == "high"     ? &r.high
                : key == "sizepart" ? &r.sizepart
                : key == "sizeexp"  ? &r.sizeexp
                                    : &r.rows;
      ok = whole(v, at);
    } else if (key == "tolparts" || key == "tolvref" || key == "iadjmax") {
      ok = number(v, key == "tolparts"  ? &r.tolparts
                     : key == "tolvref" ? &r.tolvref
                                        : &r.iadjmax);
    } else if (key == "part0" || key == "part1") {
      const int i = key == "part0" ? 0 : 1;
      ok = ohms(v, &r.partlo[i]);
      r.parthi[i] = r.partlo[i];
      ok = ok && r.partlo[i] != 0;
    } else if (key == "part0lo" || key == "part0hi" || key == "part1lo" ||
               key == "part1hi") {
      const int i = key[4] - '0';
      ok = ohms(v, key[5] == 'l' ? &r.partlo[i] : &r.parthi[i]);
    } else {
      ok = false;
    }
    if (!ok)
      return key;
  }
  if (first)
    return "circuit";
  *out = r;
  return "";
}

std::string designjson(const designresult &result) {
  std::string s = "{";
  name(s, "code",
       result.code >= 0 && result.code < DESIGN_CODES ? codes[result.code]
                                                      : "badrequest");
  s += ',';
  name(s, "limit",
       result.limit >= 0 && result.limit < LIM_COUNT ? limits[result.limit]
                                                     : nullptr);
  s += ',';
  name(s, "field",
       result.field >= 0 && result.field <= DF_TARGET ? fields[result.field]
                                                      : nullptr);
  s += ",\"pairs\":";
  s += std::to_string(result.pairs);
  s += ",\"rows\":[";
  for (std::size_t i = 0; i < result.rows.size(); ++i) {
    const designrow &r = result.rows[i];
    s += i ? ",{" : "{";
    s += "\"mohm\":[" + std::to_string(r.part[0]) + "," +
         std::to_string(r.part[1]) + "],\"ohms\":[";
    put(s, static_cast<double>(r.part[0]) / MOHM_PER_OHM);
    s += ',';
    put(s, static_cast<double>(r.part[1]) / MOHM_PER_OHM);
    s += "],";
    put(s, "value", r.value);
    s += ',';
    put(s, "error", r.error);
    s += ',';
    put(s, "current", r.current);
    s += ',';
    put(s, "total", r.total);
    s += ',';
    put(s, "rout", r.rout);
    s += ",\"power\":[";
    put(s, r.power[0]);
    s += ',';
    put(s, r.power[1]);
    s += "],";
    put(s, "leakage", r.leakage);
    s += ',';
    put(s, "iadj", r.iadj);
    s += ",\"band\":[";
    put(s, r.band[0]);
    s += ',';
    put(s, r.band[1]);
    s += "]}";
  }
  s += "]}";
  return s;
}
