#pragma once
// The message shown in place of a round when a word list cannot be used
// (missing, empty, a folder, unreadable): without its words no big word can
// ever be found, so the round start stops waiting and says which file is at
// fault instead of opening the scene again and again.
#include "engine/core/Component.h"

#include <string>

namespace lex {

class Scene;

class WordListNotice : public Component {
public:
    static constexpr const char* OBJECT_NAME = "WordListNotice";

    // Puts the message over everything else in the scene; problem names the file and what is wrong.
    static WordListNotice& Show(Scene& scene, const std::string& problem);
    // The text on the screen for this problem.
    static std::string TextFor(const std::string& problem);

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace lex
