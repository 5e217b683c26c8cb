/*
 * Keeps one round's state and shows it as text. Start loads the lists before the first Deal, which
 * filters them by the big word. Judge then changes only the found and heard words, and ShowHeard
 * rebuilds the text from them. NextRound's routine shuts off input, clears the row, waits for it
 * and deals again, while _changing turns away further requests.
 */
#include "app/GuessDemoDirector.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "round/InputField.h"
#include "round/WordRules.h"

#include <sstream>

namespace lex {

GuessDemoDirector::GuessDemoDirector(Setup setup) : _setup(std::move(setup)) {}

void GuessDemoDirector::Start() {
    LoadWordLists();
    Deal();
}

void GuessDemoDirector::LoadWordLists() {
    for (const char* name : {"3L_EZ.txt", "4L_EZ.txt", "5L_EZ.txt", "6L_EZ.txt", "7L.txt"}) {
        const auto text = Files::ReadText(Paths::Data(std::filesystem::path("Words") / name));
        if (!text) {
            Log::Warning("The demo found no word list {}", name);
            continue;
        }
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) _allWords.push_back(line);
        }
    }
}

void GuessDemoDirector::Deal() {
    InputField* row = _setup.inputField.Get();
    if (!row || _setup.bigWords.empty()) return;
    // The counter keeps growing and the remainder wraps it: with five words, the sixth deal has
    // _nextWord at 5 and takes index 0 again.
    _bigWord = WordRules::ToUpper(_setup.bigWords[_nextWord++ % _setup.bigWords.size()]);
    std::vector<std::string> accepted;
    WordRules::FindAcceptableWordsPlain(_bigWord, _allWords, accepted);
    _roundWords = std::set<std::string>(accepted.begin(), accepted.end());
    _found.clear();
    _heard.clear();
    ShowHeard();
    row->IgnoreInput = true;
    row->InitializeTiles(_bigWord);
    row->IgnoreInput = false;
}

bool GuessDemoDirector::Judge(const std::string& guess) {
    // The list is checked first, so an unlisted guess never enters _found; insert reports false
    // for a repeat, which is therefore judged wrong.
    const bool correct = _roundWords.contains(guess) && _found.insert(guess).second;
    _heard.push_back(correct ? guess : "<color=#E0604AFF>" + guess + "</color>");
    ShowHeard();
    return correct;
}

void GuessDemoDirector::ShowHeard() {
    UiText* text = _setup.heardText.Get();
    if (!text) return;
    std::string shown = "Found " + std::to_string(_found.size()) + " of " + std::to_string(_roundWords.size());
    // With nine guesses heard, from is 3 and entries 3 to 8 are shown.
    const std::size_t from = _heard.size() > 6 ? _heard.size() - 6 : 0;
    for (std::size_t i = from; i < _heard.size(); ++i) shown += "\n" + _heard[i];
    text->text = shown;
}

void GuessDemoDirector::NextRound() {
    if (_changing || !_setup.inputField) return;
    StartRoutine(NextRoundRoutine());
}

Routine GuessDemoDirector::NextRoundRoutine() {
    _changing = true;
    InputField* row = _setup.inputField.Get();
    row->IgnoreInput = true;
    row->StartRoutine(row->TileReveal(false));
    // The row is tested again at each check in case it goes away during the wait; Deal then
    // returns early and _changing is still cleared.
    co_await WaitWhile{[this] { return _setup.inputField && _setup.inputField->InputFieldBusy; }};
    Deal();
    _changing = false;
}

}  // namespace lex
