#pragma once
// A screen panel that flashes red or green and fades in or out: the guess
// row's panel, and the base of the loot counters and the hearts. One flash or
// fade runs at a time; a request made while one runs is dropped, not queued,
// so a burst of refusals reads as one flash. The one exception: a fade out
// asked for during a flash follows the flash, so a panel sent away goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

namespace lex {

class MobileUI : public Component {
public:
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float FLASH_TIME = 0.75f;
    static inline const Color RED_COLOR{1.0f, 0.5f, 0.5f, 1.0f};
    static inline const Color GREEN_COLOR{0.5f, 1.0f, 0.5f, 1.0f};

    // Scene-set values.
    struct Setup {
        Color baseColor{1.0f, 1.0f, 1.0f, 1.0f};  // the panel's resting colour
        Ref<UiImage> inputFieldImage;             // the panel image
        Ref<UiImage> shadowImage;                 // its shadow (may be empty)
    };

    explicit MobileUI(Setup setup);

    void FlashRed();
    void FlashGreen();
    // Shows the panel's object and raises both images' alpha from 0 to 1.
    void FadeIn();
    // Lowers both alphas from 1 to 0, then deactivates the panel's object.
    void FadeOut();

    bool Busy() const { return _busy; }
    bool FadeOutPending() const { return _fadeOutAfterFlash; }
    const Color& BaseColor() const { return _baseColor; }

protected:
    // A flash or fade cut short (the object switched off) must not leave the panel stuck busy.
    // Hidden mid-flash, the panel takes back its resting colour (its routine stops with it).
    void OnDisable() override;

    Color _baseColor;
    bool _busy = false;
    bool _flashing = false;
    bool _fadeOutAfterFlash = false;
    Ref<UiImage> _inputFieldImage;
    Ref<UiImage> _shadowImage;

private:
    void Flash(const Color& from);
    Routine FlashRoutine(Color from);
    Routine FadeRoutine(float from, float to);
    void SetAlpha(float alpha);
};

}  // namespace lex
