// The value sets of the design search: every series of IEC 60063 and the
// command line's mix, each taken over the decades a design allows.
#ifndef VALFIT_DESIGN_SERIES_H
#define VALFIT_DESIGN_SERIES_H

#include "design/values.h"

#include <vector>

enum {
  VS_E3,
  VS_E6,
  VS_E12,
  VS_E24,
  VS_E48,
  VS_E96,
  VS_E192,
  VS_MIX, // E24 and E96 together, and 5.00: the command line's -mix
  VS_COUNT
};

// One decade of a series: its values from 1.00 up, in hundredths (100 for
// 1.00, 988 for 9.88), strictly rising, without the closing 10.
struct vsdecade {
  const char *name; // "E3" ... "E192", "mix"
  const short *hundredths;
  int count;
};

// The decade of series id (VS_E3 .. VS_MIX); nullptr for any other id.
const vsdecade *vsseries(int id);

// The decades a design may span: from 10^low ohms up to 10^high ohms,
// both included, 0 <= low < high <= 7.
enum { VS_LOWEST = 0, VS_HIGHEST = 7, VS_DEFAULT_LOW = 2, VS_DEFAULT_HIGH = 6 };

// A span of decades: from 10^low to 10^high ohms.
struct vsspan {
  int low;
  int high;
};

// Every value of series id over the span, both ends included, rising, in
// milliohms. Empty for an unknown id or a span outside the bounds above.
std::vector<mohm> vsvalues(int id,
                           vsspan span = {VS_DEFAULT_LOW, VS_DEFAULT_HIGH});

#endif
