// Prints the option table, a row a line: the keyword, the word the
// completions offer (empty where they offer none) and what it does,
// separated by tabs. What the tests hold the completions, the fuzzer's
// dictionary and their own lists of options to.
#include "cli/cli.h"

#include <cstdio>

int main() {
  for (const optword &o : optiontable())
    printf("%s\t%s\t%s\n", o.keyword, o.word != nullptr ? o.word : "", o.about);
  return 0;
}
