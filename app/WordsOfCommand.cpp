/*
 * Prints a big word's board without starting the engine. The folders must be configured before
 * DataDir() is asked for.
 */
#include "app/WordsOfCommand.h"

#include "app/GameApp.h"
#include "engine/platform/Paths.h"
#include "round/BoardWords.h"

#include <cstdio>

namespace lex {

int PrintWordsOf(const LaunchOptions& launch, std::ostream& out) {
    // The word library alone, as lexidelve-words answers: no engine to start.
    Paths::Configure(EngineOptionsFor(launch).FolderOptions());
    std::vector<std::string> words;
    std::string error;
    // The words are gathered before any is printed, so a failed lookup leaves out empty: the
    // message goes to stderr and the exit code is 1.
    if (!BoardWords::Find(Paths::DataDir().string(), launch.wordsOf, words, &error)) {
        std::fprintf(stderr, "lexidelve: the word lists could not be read from %s (%s)\n", Paths::DataDir().c_str(),
                     error.c_str());
        return 1;
    }
    for (const std::string& word : words) out << word << '\n';
    out.flush();
    return 0;
}

}  // namespace lex
