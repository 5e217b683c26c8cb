#pragma once
// The --words-of option: the words a board would hold for a big word.
#include "app/CommandLine.h"

#include <ostream>

namespace lex {

// Loads the shipped word lists and prints the board of launch.wordsOf,
// longest words first, one a line. Returns the exit code (1 when the lists
// cannot be read).
int PrintWordsOf(const LaunchOptions& launch, std::ostream& out);

}  // namespace lex
