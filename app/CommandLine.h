#pragma once
// The command line: the options grouped as --help shows them, and usage errors as one short line
// that names the flag and what it takes (exit status 2), never the parser's own wording.
#include <iosfwd>
#include <optional>

#include "app/Options.h"

class CommandLine {
 public:
  static constexpr int kUsageError = 2;

  // Fills `options` from the arguments. Returns an exit status when the run ends here: 0 after
  // --help or --version (printed to `out`), kUsageError after a usage error (one line on `err`).
  static std::optional<int> Parse(int argc, const char* const* argv, Options& options, std::ostream& out,
                                  std::ostream& err);
};
