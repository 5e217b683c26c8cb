#include "app/WordsOfCommand.h"

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "round/GenerateWordBank.h"

#include <cstdio>

namespace lex {

int PrintWordsOf(const LaunchOptions& launch, std::ostream& out) {
    EngineOptions options = EngineOptionsFor(launch);
    options.headless = true;
    Engine engine(options);
    auto& bank = engine.ActiveScene().CreateObject("WordBank").AddComponent<GenerateWordBank>();
    bank.InitializeMasterWordList();
    if (!bank.MasterListsReady()) {
        std::fprintf(stderr, "lexidelve: the word lists could not be read from %s\n", Paths::DataDir().c_str());
        return 1;
    }
    for (const std::string& word : bank.WordsOf(launch.wordsOf)) out << word << '\n';
    out.flush();
    return 0;
}

}  // namespace lex
