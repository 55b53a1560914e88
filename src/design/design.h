// The design search: every pair of values a set offers for a circuit's
// two parts (and, where asked, every design with one leg of two values),
// within the limits a design sets, ranked exactly by what the circuit
// gives against what was asked. Not on the command line's path:
// the page asks it (web/webrun.cpp), and it may allocate.
//
// Where the figure depends on the ratio alone (a divider without a load,
// the feedback pin, the gains) and no part is fixed, the pairs of one
// ratio are one design, shown once: at the scale, and as the pair, that
// the sizing picks (then the lower current, then the smaller parts).
// Where it depends on the values (the adjustable regulator, a loaded
// divider, a fixed part), each pair is its own design. The rows are the
// best designs: the smaller error in size first; of equal errors, nearer
// the sizing's aim; then the lower current; then the smaller parts.
#ifndef VALFIT_DESIGN_H
#define VALFIT_DESIGN_H

#include "design/series.h"
#include "design/values.h"

#include <cstdint>
#include <vector>

// The circuits and their two parts, in the order shown (index 0, 1):
//   DC_DIVIDER       R1 (Vin to the tap), R2 (tap to ground), into an
//                    optional load RL across R2: Vout = Vin R2' / (R1 + R2'),
//                    R2' = R2 || RL
//   DC_REGULATOR     feedback pin: R1 (OUT to FB), R2 (FB to ground):
//                    Vout = Vref (1 + R1 / R2)
//   DC_ADJUSTABLE    R1 (OUT to ADJ), R2 (ADJ to ground):
//                    Vout = Vref (1 + R2 / R1) + Iadj R2
//   DC_NONINVERTING  Rf, Rg: G = 1 + Rf / Rg
//   DC_INVERTING     Rf, Rin: |G| = Rf / Rin
enum {
  DC_DIVIDER,
  DC_REGULATOR,
  DC_ADJUSTABLE,
  DC_NONINVERTING,
  DC_INVERTING,
  DC_COUNT
};

// A decimal as typed, exactly: digits * 10^exp. The search takes one of
// fewer than DEC_DIGITS digits whose value is below 10^13 and whose
// exponent is DEC_LEASTEXP or above (a pA, a fW); see design.cpp for why.
struct decimal {
  std::int64_t digits; // >= 0
  int exp;
};
enum { DEC_DIGITS = 12, DEC_LEASTEXP = -27 };

// Reads text such as "1.25", "50e-6", "0.0625" or "24" whole (a sign, a
// blank or anything after the number is not a decimal): true with *out
// set, false otherwise. Only a decimal within the bounds above is read.
bool readdecimal(const char *text, decimal *out);

// How a design is sized.
//   SIZE_NONE     no preference: ties go to the lower current
//   SIZE_DECADE   part `part` in [10^exp, 10^(exp+1)) ohms: where the figure
//                 depends on the ratio alone, the scale that puts it there
//                 (or the nearest decade the limits allow); where it
//                 depends on the values, the part is held in that decade
//   SIZE_CURRENT  the circuit's current (see designrow) nearest `target` A
//   SIZE_TOTAL    R1 + R2 nearest `target` ohms
//   SIZE_ROUT     R1 || R2 nearest `target` ohms
// Nearest is by the ratio of the two, either way up, compared exactly.
enum {
  SIZE_NONE,
  SIZE_DECADE,
  SIZE_CURRENT,
  SIZE_TOTAL,
  SIZE_ROUT,
  SIZE_COUNT
};

// The limits, in the order the search applies them; a result with
// nothing in it names the one that left nothing (designresult.limit).
//   LIM_PART0, LIM_PART1  a part's range or its fixed value
//   LIM_TOTAL             R1 + R2
//   LIM_CURRENT           the circuit's current (for the adjustable
//                         regulator, the least current through R1 is its
//                         lower end)
//   LIM_ROUT              R1 || R2
//   LIM_POWER             each part's dissipation against the rating
enum {
  LIM_NONE = -1,
  LIM_PART0,
  LIM_PART1,
  LIM_TOTAL,
  LIM_CURRENT,
  LIM_ROUT,
  LIM_POWER,
  LIM_COUNT
};

// An optional decimal bound: set or not.
struct dbound {
  bool set;
  decimal value;
};

// The most rows a request may ask for.
enum { DESIGN_ROWS_MAX = 200 };

struct designrequest {
  int circuit; // DC_*
  // The values: series (VS_*) over the decades from 10^low to 10^high
  // ohms, both ends included, 0 <= low < high <= 7; or, where values.count
  // is above 0, that set instead (strictly rising, each within
  // MOHM_LEAST .. MOHM_MOST), low and high then unused.
  int series;
  int low;
  int high;
  valueset values;
  // The inputs, by circuit: divider vin, vout (volts), rload (ohms, 0 for
  // none), leakage (amperes into the tap, 0 for none); regulators vref,
  // vout, and the adjustable one iadj (typical, amperes); gains gain.
  decimal vin, vout, vref, iadj, gain, rload, leakage;
  // Each part's range in milliohms, 0 for an open end; lo == hi fixes it
  // (at any value within the decades, a series value or not).
  mohm partlo[2];
  mohm parthi[2];
  dbound totallo, totalhi;     // ohms
  dbound currentlo, currenthi; // amperes
  dbound routlo, routhi;       // ohms
  dbound power;                // watts a part may dissipate
  int sizeby;                  // SIZE_*
  int sizepart;                // SIZE_DECADE: the part, 0 or 1
  int sizeexp;                 // SIZE_DECADE: the decade, 10^exp ohms
  decimal sizetarget;          // SIZE_CURRENT, SIZE_TOTAL, SIZE_ROUT
  int rows;                    // 1 .. DESIGN_ROWS_MAX
  // The band's tolerances, for what is shown only: each part within
  // +-tolparts (a fraction), the reference within +-tolvref, Iadj from 0
  // to iadjmax amperes, the leakage from 0 to its value.
  double tolparts, tolvref, iadjmax;
  // Values taken out of the set, in any order: those it does not hold
  // change nothing, and a fixed part is held to its value whatever this
  // says.
  valueset exclude;
  // A third part: also every design with one leg of two values of the
  // set, in series or in parallel (not a fixed part's leg). Such a design
  // is kept only where its error is smaller in size than every pair's
  // within the limits (so never where no pair meets them); the part's
  // range, its decade and R1 + R2, R1 || R2 take the leg's resistance,
  // and the power rating each of the three parts.
  bool third;
};

// A request with nothing set but its defaults: 100 ohms to 1 MOhm of
// E24, ten rows, 1 % parts, no limits, no sizing.
designrequest designdefaults(int circuit);

// How a doubled leg's two values are joined.
enum { LEG_SERIES, LEG_PARALLEL };

// One design. The figures are exact until here, each rounded once to
// the double shown.
struct designrow {
  mohm part[2];    // in the circuit's order; 0 for a doubled leg
  double value;    // what the circuit gives: Vout in volts, or the gain
  double error;    // value / wanted - 1
  double current;  // amperes: a divider's at Vin, a feedback pair's
                   // Vref / R2, the adjustable's Vref / R1; 0 for gains
  double total;    // R1 + R2, ohms
  double rout;     // R1 || R2, ohms
  double power[2]; // watts in each part; 0 for gains
  double leakage;  // volts the leakage takes off Vout: leakage (R1||R2||RL)
  double iadj;     // volts of Iadj R2 in Vout (adjustable)
  double band[2];  // least and greatest value over the toleranced inputs
  // A third part: leg is the doubled leg's part (0 or 1), or -1 where
  // there are two parts; how is LEG_*, values its two values (the smaller
  // first), power theirs in watts (power[leg] above is the leg's whole),
  // ohms its resistance.
  int leg;
  int how;
  mohm values[2];
  double legpower[2];
  double ohms;
};

// What a search gives.
//   DESIGN_OK          rows, the best first
//   DESIGN_EMPTY       no pair meets the limits: `limit` is the one that,
//                      added to those before it, leaves nothing
//   DESIGN_BADINPUT    an input is missing or cannot be met (`field`
//                      names it: DF_*)
//   DESIGN_BADNUMBER   an input or limit outside what readdecimal takes
//   DESIGN_BADFIXED    a fixed part outside the decades
//   DESIGN_BADPOWER    a power rating of zero
//   DESIGN_BADCURRENT  a least current above what any part allows: the
//                      values are too large for it, or the power rating
//                      too small
//   DESIGN_BADLIMIT    a limit no part can meet whatever the other is
//                      (`limit` names it), or a range upside down
//   DESIGN_BADREQUEST  no such circuit, series, decades, sizing or count
enum {
  DESIGN_OK,
  DESIGN_EMPTY,
  DESIGN_BADINPUT,
  DESIGN_BADNUMBER,
  DESIGN_BADFIXED,
  DESIGN_BADPOWER,
  DESIGN_BADCURRENT,
  DESIGN_BADLIMIT,
  DESIGN_BADREQUEST,
  DESIGN_CODES
};
// The inputs, as DESIGN_BADINPUT names them.
enum {
  DF_NONE = -1,
  DF_VIN,
  DF_VOUT,
  DF_VREF,
  DF_IADJ,
  DF_GAIN,
  DF_RLOAD,
  DF_LEAKAGE,
  DF_TARGET
};

struct designresult {
  int code;
  int limit; // LIM_* for DESIGN_EMPTY and DESIGN_BADLIMIT, else LIM_NONE
  int field; // DF_* for DESIGN_BADINPUT, else DF_NONE
  std::vector<designrow> rows;
  long pairs; // pairs whose figures were worked out exactly: a measure of
              // the work, not of the pairs the walks passed
};

designresult design(const designrequest &request);

#endif
