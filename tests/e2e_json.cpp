// Writes the end-to-end table as JSON on standard output, so that the
// browser tests check the page against the very same cases.
#include "e2ecase.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

#include "e2e_cases.inc"

void text(const std::string &s) {
  putchar('"');
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\')
      printf("\\%c", c);
    else if (c < 0x20 || c >= 0x7f)
      printf("\\u%04x", c);
    else
      putchar(c);
  }
  putchar('"');
}

} // namespace

int main() {
  printf("[");
  const char *comma = "";
  for (const e2ecase &c : cases) {
    printf("%s\n{\"name\": ", comma);
    text(c.name);
    printf(", \"args\": [");
    for (size_t i = 0; i < c.args.size(); ++i) {
      printf(i ? ", " : "");
      text(c.args[i]);
    }
    printf("], \"out\": ");
    text(c.out);
    printf(", \"err\": ");
    text(c.err);
    printf(", \"status\": %d, \"pipe\": %s}", c.status,
           c.stdout_to == sink::pipe ? "true" : "false");
    comma = ",";
  }
  printf("\n]\n");
  return 0;
}
