#pragma once
// The physical keyboard on desktops: maps keys and the wheel to the screen's
// controls for the interface it serves. In a run ("Main") letters type into
// the guess row, Backspace, Return, Space and Escape reach its backspace,
// enter, shuffle and quit, the number keys use the runes and the wheel zooms
// (all through the row's KeyboardTarget side); Left Control opens and closes
// the extra-loot panel, and F12 (a developer's key) shows or hides the
// on-screen log.
// On phones the component removes its object when it starts.
#include "engine/core/Component.h"
#include "frontend/KeyboardTarget.h"
#include "presentation/Interactable.h"
#include "engine/core/Key.h"
#include "engine/core/Ref.h"
#include "frontend/ExtraLootMasker.h"
#include "presentation/ConsoleUI.h"

#include <array>
#include <vector>

namespace lex {

class KeyboardInterface : public Component {
public:
    enum class InterfaceType { Home = 0, Main = 1, Victory = 2 };

    // Scene-set values; a scene fills only what its interface type uses.
    struct Setup {
        bool mobile = false;
        InterfaceType interfaceType = InterfaceType::Main;
        Ref<KeyboardTarget> gameInputField;
        // The eight rune slots, in slot order; number key n uses slot n - 1.
        std::vector<Ref<Interactable>> allRunes;
        Ref<ExtraLootMasker> extraLootController;
        Ref<ConsoleUI> console;
    };

    static constexpr int RUNE_SLOTS = 8;
    static constexpr Key EXTRA_LOOT_KEY = Key::LeftControl;
    static constexpr Key CONSOLE_KEY = Key::F12;
    static inline const std::array<Key, RUNE_SLOTS> ALPHA_CODES{Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4,
                                                                 Key::Alpha5, Key::Alpha6, Key::Alpha7, Key::Alpha8};

    explicit KeyboardInterface(Setup setup);

    InterfaceType GetInterfaceType() const { return _interfaceType; }
    // The letter keys a to z, made when the component starts on a desktop.
    const std::vector<Key>& Keyboard() const { return KEYBOARD; }

protected:
    void Start() override;
    void Update() override;

private:
    void MainUpdate();
    // The first letter key that went down this frame, in alphabetical order; 0 when none.
    char FirstPressedLetter() const;

    bool _mobile;
    std::vector<Key> KEYBOARD;
    InterfaceType _interfaceType;
    Ref<KeyboardTarget> _gameInputField;
    std::vector<Ref<Interactable>> _allRunes;
    Ref<ExtraLootMasker> _extraLootController;
    Ref<ConsoleUI> _console;
};

}  // namespace lex
