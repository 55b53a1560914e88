// A board: several circuits designed together from the fewest distinct
// resistor values. Each circuit's designs are every choice of its two
// legs from a set of values (a leg one part, or where allowed two parts
// in series or in parallel) whose error stays within the circuit's own
// limit; the search finds the sets of distinct values from which every
// circuit has a design, ranked by the number of distinct values, then the
// number of parts, then the worst circuit's error, all compared exactly;
// of answers equal in all three, those nearer the middle of the values
// come first.
// Not on the command line's path: the page asks it, and it may allocate.
// It does bounded work per call (boardstep), so that a caller can show
// its progress and stop it.
#ifndef VALFIT_DESIGN_BOARD_H
#define VALFIT_DESIGN_BOARD_H

#include <cstdint>
#include <vector>

// A resistance in milliohms: 1 ohm is 1000.
using bohm = std::int64_t;

// The circuits and their two legs, in the order the legs are given:
//   BK_DIVIDER       R1 (Vin to the tap), R2 (tap to ground), into an
//                    optional load RL across R2: Vout = Vin R2' / (R1 + R2'),
//                    R2' = R2 || RL
//   BK_REGULATOR     feedback pin: R1 (OUT to FB), R2 (FB to ground):
//                    Vout = Vref (1 + R1 / R2)
//   BK_ADJUSTABLE    R1 (OUT to ADJ), R2 (ADJ to ground):
//                    Vout = Vref (1 + R2 / R1) + Iadj R2
//   BK_NONINVERTING  Rf, Rg: G = 1 + Rf / Rg
//   BK_INVERTING     Rf, Rin: |G| = Rf / Rin
enum {
  BK_DIVIDER,
  BK_REGULATOR,
  BK_ADJUSTABLE,
  BK_NONINVERTING,
  BK_INVERTING,
  BK_COUNT
};

// An exact rational num / den, den > 0, num >= 0.
struct bq {
  std::int64_t num;
  std::int64_t den;
};

// An optional bound: set or not.
struct bbound {
  bool set;
  bq value;
};

// The bounds a circuit may set on its legs' resistances R1, R2 (each
// leg's whole resistance), in the order the search applies them:
//   BB_TOTALLO, BB_TOTALHI      R1 + R2, ohms
//   BB_CURRENTLO, BB_CURRENTHI  the circuit's current, amperes: a
//                               divider's at Vin, Vin / (R1 + R2 || RL);
//                               a feedback pair's Vref / R2; the
//                               adjustable's Vref / R1, the least current
//                               through R1 its lower end (the gains have
//                               none)
//   BB_ROUTLO, BB_ROUTHI        R1 || R2, ohms
enum {
  BB_TOTALLO,
  BB_TOTALHI,
  BB_CURRENTLO,
  BB_CURRENTHI,
  BB_ROUTLO,
  BB_ROUTHI,
  BB_COUNT
};

// One circuit of a board. The error of a design is what the circuit
// gives over what is wanted, less one: Vout / vout - 1, or G / gain - 1.
// A design outside one of its bounds is not a design of the circuit.
struct boardcircuit {
  int kind; // BK_*
  // By circuit: the divider vin, vout (volts) and rload (ohms, 0 for
  // none); the regulators vref, vout and the adjustable one's iadj
  // (amperes, 0 for none); the gains gain. What a circuit does not use is
  // not read.
  bq vin, vout, vref, iadj, gain, rload;
  bq limit; // the largest |error| allowed, a fraction: 1/100 for 1 %
  bbound bound[BB_COUNT]; // BB_*, each off unless set
};

// The most answers after the first that a request may ask for, the most
// circuits and the most values.
enum { BOARD_ALTS_MAX = 20, BOARD_CIRCUITS_MAX = 64, BOARD_VALUES_MAX = 4096 };

struct boardrequest {
  std::vector<boardcircuit> circuits;
  // The values parts are drawn from, strictly rising, each within 1 ohm
  // to 10 MOhm (a series over its decades, or a stock).
  std::vector<bohm> values;
  int perleg; // the most parts per leg: 1, or 2 (in series or parallel)
  // Values every answer includes among its distinct values (a part
  // already on the board); one outside `values` is added to them.
  std::vector<bohm> pinned;
  int alternatives; // answers after the first: 0 .. BOARD_ALTS_MAX
};

// How a leg is made.
enum { BJ_ONE, BJ_SERIES, BJ_PARALLEL };

struct boardleg {
  int join;  // BJ_*
  bohm a, b; // the parts, a <= b; b is a again for BJ_ONE
};

// The design an answer gives one circuit.
struct boardpick {
  boardleg leg[2]; // in the circuit's order (R1, R2 / Rf, Rg or Rin)
  int parts;       // 2 .. 4
  double value;    // what the circuit gives: Vout in volts, or the gain
  double error;    // value / wanted - 1, the exact error rounded once
};

struct boardanswer {
  std::vector<bohm> values;     // its distinct values, rising, pins included
  int parts;                    // parts on the whole board
  int worst;                    // the circuit of the largest |error|
  double worsterror;            // that circuit's error
  std::vector<boardpick> picks; // one per circuit, in the board's order
};

// What a search says, in boardprogress.code.
//   BOARD_RUNNING     not finished: call boardstep again
//   BOARD_DONE        finished: answers holds the ranking's first sets
//   BOARD_NOCIRCUIT   a board of no circuits
//   BOARD_BADREQUEST  a parts-per-leg other than 1 or 2, an alternatives
//                     count out of range, too many circuits or values,
//                     values not rising or outside 1 ohm .. 10 MOhm, a
//                     pin outside that range
//   BOARD_BADCIRCUIT  circuit `circuit` has no such kind, an input it
//                     reads missing (zero where it may not be) or not a
//                     rational, or a limit below zero, or a bound not a
//                     rational, a range upside down (named at its upper
//                     end) or a current bound on a gain: `reason` is the
//                     BF_* field
//   BOARD_UNREACHABLE circuit `circuit` asks what no resistances give:
//                     a divider's vout not below vin, a regulator's vout
//                     not above vref, a non-inverting gain not above 1
//                     (`reason` is the BF_* field at fault)
//   BOARD_UNMET       circuit `circuit` has no design from these values
//                     within its limit and bounds: `reason` is BF_NONE
//                     where none is within the limit alone, else the
//                     bound (BF_TOTALLO ..) that, added to those before
//                     it in the order above, leaves none
//   BOARD_TOOBIG      the designs within the limits are more than the
//                     search holds (BOARD_DESIGNS_MAX): ask a tighter
//                     limit or fewer values
enum {
  BOARD_RUNNING,
  BOARD_DONE,
  BOARD_NOCIRCUIT,
  BOARD_BADREQUEST,
  BOARD_BADCIRCUIT,
  BOARD_UNREACHABLE,
  BOARD_UNMET,
  BOARD_TOOBIG
};
enum {
  BF_NONE = -1,
  BF_KIND,
  BF_VIN,
  BF_VOUT,
  BF_VREF,
  BF_IADJ,
  BF_GAIN,
  BF_RLOAD,
  BF_LIMIT,
  // The bounds, in BB_* order: BF_TOTALLO + BB_*.
  BF_TOTALLO,
  BF_TOTALHI,
  BF_CURRENTLO,
  BF_CURRENTHI,
  BF_ROUTLO,
  BF_ROUTHI
};
enum { BOARD_DESIGNS_MAX = 4000000 };

struct boardprogress {
  int code;             // BOARD_*
  int circuit;          // the circuit at fault, else -1
  int reason;           // BF_* for BOARD_BADCIRCUIT, BOARD_UNREACHABLE and
                        // BOARD_UNMET
  bool fewest;          // answers[0] has the fewest distinct values, proven
  bool done;            // the ranking is complete: nothing left to search
  int size;             // the size of set the search is now proving, or the
                        // fewest where proven
  std::int64_t designs; // designs within the limits, over all circuits
  std::int64_t nodes;   // search steps taken so far
  std::int64_t sets;    // covering sets of values met so far
};

struct boardsearch; // the search in progress

// Starts a search; its checks of the request are reported by the first
// boardstep. Never null.
boardsearch *boardstart(const boardrequest &request);
// Does about `work` units of work (a unit is a search step, or a few
// hundred candidate designs) and says where the search stands; a
// finished search returns at once.
boardprogress boardstep(boardsearch *s, std::int64_t work);
// The answers so far, the best first. While boardprogress.fewest is
// false, answers[0] (if any) is the best found yet, not proven fewest.
const std::vector<boardanswer> &boardanswers(const boardsearch *s);
void boardfree(boardsearch *s);

// The whole search in one call.
struct boardresult {
  boardprogress progress;
  std::vector<boardanswer> answers;
};
boardresult boardsolve(const boardrequest &request);

#endif
