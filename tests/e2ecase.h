// One row of the end-to-end table (e2e_cases.inc): arguments, standard
// output, standard error, exit status, and where standard output goes.
// Read by the test of the built binary, by the test that runs the whole
// table in one process, and by the table's export for the browser tests.
#ifndef VALFIT_E2ECASE_H
#define VALFIT_E2ECASE_H

#include <ostream>
#include <string>
#include <vector>

// Where standard output goes: a file, /dev/full, nowhere (closed), or a
// file whose close fails as a network file system's can.
enum class sink { pipe, full, closed, closefails };

struct e2ecase {
  const char *name;
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
  sink stdout_to = sink::pipe;
};

// A failing case is named by its name alone in test reports.
inline void PrintTo(const e2ecase &c, std::ostream *os) { *os << c.name; }

#endif
