#pragma once
// The player's lives as three hearts on a small panel: full hearts for the
// lives left, empty ones for those lost. The panel flashes green when a life
// comes back and red when one goes. In HardCore the run has one life, so the
// second and third hearts are taken away altogether.
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/ui/UiImage.h"
#include "presentation/MobileUI.h"

#include <array>

namespace lex {

class HeartBehavior : public MobileUI {
public:
    static constexpr int HEART_COUNT = 3;

    // Scene-set values.
    struct Setup {
        MobileUI::Setup panel;
        ImagePtr heartFilled;
        ImagePtr heartEmpty;
        std::array<Ref<UiImage>, HEART_COUNT> heartSpriteRenderers;  // left to right
    };

    explicit HeartBehavior(Setup setup);

    void UpdateLives(int numLives, int maxLives, bool positive);
    void HardCoreMode();
    // Hearts drawn full, as the player counts them.
    int FullHearts() const;

private:
    ImagePtr _heartFilled;
    ImagePtr _heartEmpty;
    std::array<Ref<UiImage>, HEART_COUNT> _heartSpriteRenderers;
};

}  // namespace lex
