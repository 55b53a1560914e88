// An argument vector as main and execvp take it, over words it owns: the
// one way the tests turn a list of words into argc and argv.
#ifndef VALFIT_ARGVEC_H
#define VALFIT_ARGVEC_H

#include <string>
#include <vector>

class argvec {
public:
  explicit argvec(std::vector<std::string> words) : w(std::move(words)) {
    for (std::string &s : w)
      p.push_back(s.data());
    p.push_back(nullptr);
  }
  // The pointers point into w: a copy would point into the original.
  argvec(const argvec &) = delete;
  argvec &operator=(const argvec &) = delete;

  int argc() const { return static_cast<int>(w.size()); }
  char **argv() { return p.data(); }

private:
  std::vector<std::string> w;
  std::vector<char *> p;
};

// The words of a run of the program named "valfit" with args.
inline std::vector<std::string>
valfitwords(const std::vector<std::string> &args) {
  std::vector<std::string> words{"valfit"};
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

#endif
