// lexidelve: the game's executable.
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/WordsOfCommand.h"

#include <cstdio>
#include <exception>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc serves a block from the heap unless it is bigger than a threshold
// that rises to the largest mapped block ever freed. A finished piece of
// music (some 6 MB) raised it that far, and from then on the renderer's big
// blocks of each frame came from the heap, which keeps what it once held:
// a run that composed its music stayed some 10 MB larger to its end. A fixed
// threshold keeps big blocks mapped, and handed back as soon as they go.
void KeepBigBlocksMapped() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int RunGame(int argc, char** argv) {
    using namespace lex;
    KeepBigBlocksMapped();
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lexidelve: %s\n", parsed.error.c_str());
        return 2;
    }
    const LaunchOptions& launch = parsed.options;
    if (launch.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (const std::string error = CheckLaunchFolders(launch); !error.empty()) {
        std::fprintf(stderr, "lexidelve: %s\n", error.c_str());
        return 2;
    }
    if (!launch.wordsOf.empty()) return PrintWordsOf(launch, std::cout);
    GameApp app(launch);
    if (!app.Ready()) {
        std::fprintf(stderr, "lexidelve: no window could be opened (no display?); try --headless or SDL_VIDEODRIVER=offscreen\n");
        return 1;
    }
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    // The game reports its failures and goes on; should anything still throw,
    // it ends with a line rather than an abort.
    try {
        return RunGame(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lexidelve: stopped: %s\n", e.what());
        return 1;
    }
}
