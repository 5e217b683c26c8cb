#pragma once
// The hover read-out of the runes on desktops: while the pointer rests on a
// rune the player has, a small panel names it, says its charges and what it
// does now (the kind's own words), and why it cannot be used if it cannot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace lex {

class GameObject;
class Rune;
class RuneManager;
class UiText;

class RuneTooltip : public Component {
public:
    struct Setup {
        Ref<RuneManager> manager;
        Ref<GameObject> panel;  // shown while a rune is hovered
        Ref<UiText> header, body;
    };
    explicit RuneTooltip(Setup setup) : _setup(std::move(setup)) {}

    // The panel's words for a rune.
    static std::string HeaderOf(const Rune& rune);
    static std::string BodyOf(const Rune& rune, const RuneManager* manager);
    bool Showing() const { return _showing; }

protected:
    void Start() override { Show(nullptr); }
    void Update() override;

private:
    void Show(const Rune* rune);

    Setup _setup;
    bool _showing = false;
};

}  // namespace lex
