#pragma once
// A tile of the guess row: a face, maybe a letter or symbol, two face colours
// (accepting presses or not) and a fade. Pressing the tile's button calls its
// Interact(), which the letter and function tiles give meaning to. Only the
// enter tile has the smart-fill and normal pictures.
#include "presentation/Interactable.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace lex {

class InputTile : public Interactable {
public:
    static constexpr float FADE_TIME = 0.25f;

    // Scene-set values (the tile's template fills them).
    struct Setup {
        Ref<UiImage> myImage;  // the face
        Ref<UiText> charText;  // the letter or symbol; may be empty
        Color activeColor{1, 1, 1, 1};
        Color inactiveColor{0.5f, 0.5f, 0.5f, 1};
        ImagePtr smartFillSprite;  // enter tile only
        ImagePtr enterSprite;      // enter tile only
    };

    explicit InputTile(Setup setup);

    void Interact() override {}
    void MouseOverStart() override {}
    void MouseOverEnd() override {}

    void SetButtonActive();
    void SetButtonInactive();
    void SetButtonSmartFill();
    // Face and letter opacity from 0 to 1 (in) or 1 to 0 (out) over FADE_TIME,
    // times the opacity the tile rests at (a used letter tile stays dim).
    void FadeIn();
    void FadeOut();
    // Unseen at once, until the next fade in (a freshly dealt tile).
    void HideAtOnce();

    bool ButtonActive() const { return _buttonActive; }
    bool SmartFillReady() const { return _smartFillReady; }
    UiImage* Face() const { return _myImage.Get(); }
    UiText* CharText() const { return _charText.Get(); }

protected:
    void Awake() override;
    // The moment a fade in begins (the function tiles' woosh).
    virtual void OnFadeInStarted() {}
    // What the face and the letter show once fully faded in.
    virtual float RestingFaceAlpha() const { return 1.0f; }
    virtual float RestingCharAlpha() const { return 1.0f; }
    // Shows the resting opacities as far as the tile is faded in; call it when they change.
    void ApplyAlpha();

    Ref<UiImage> _myImage;
    Ref<UiText> _charText;
    Color _activeColor;
    Color _inactiveColor;
    ImagePtr _smartFillSprite;
    ImagePtr _enterSprite;
    bool _smartFillReady = false;
    bool _buttonActive = false;

private:
    void SetFaceColor(const Color& color);
    void SetFaceAlpha(float alpha);
    void SetCharAlpha(float alpha);
    void Fade(float from, float to);
    Routine FadeRoutine(float from, float to);

    RoutineHandle _fade;
    float _shown = 1.0f;  // how far the tile is faded in, 0..1
};

}  // namespace lex
