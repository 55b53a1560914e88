// Sets the option word for one scope of a test and clears it after.
#ifndef VALFIT_TESTFLAGS_H
#define VALFIT_TESTFLAGS_H

#include "valfit.h"

struct flags {
  explicit flags(unsigned f) { optflags = f; }
  ~flags() { optflags = 0; }
  flags(const flags &) = delete;
  flags &operator=(const flags &) = delete;
};

#endif
