/*
 * Shows lives by swapping the pictures on a fixed row of heart images. FullHearts reads the number
 * back from those pictures, so no separate count has to be kept in step.
 */
#include "powers/HeartBehavior.h"

#include <algorithm>

namespace lex {

HeartBehavior::HeartBehavior(Setup setup)
    : MobileUI(setup.panel),
      _heartFilled(std::move(setup.heartFilled)),
      _heartEmpty(std::move(setup.heartEmpty)),
      _heartSpriteRenderers(setup.heartSpriteRenderers) {}

void HeartBehavior::UpdateLives(int numLives, int maxLives, bool positive) {
    // Hearts from maxLives on are left untouched, so with a maximum of 1 an update doesn't bring
    // back the hearts HardCoreMode took away. With 2 lives of 3, hearts 0 and 1 are filled and
    // heart 2 is empty.
    const int shown = std::clamp(maxLives, 0, HEART_COUNT);
    for (int i = 0; i < shown; ++i) {
        if (UiImage* heart = _heartSpriteRenderers[static_cast<std::size_t>(i)]) {
            heart->picture = i < numLives ? _heartFilled : _heartEmpty;
        }
    }
    if (positive) {
        FlashGreen();
    } else {
        FlashRed();
    }
}

int HeartBehavior::FullHearts() const {
    return static_cast<int>(std::count_if(_heartSpriteRenderers.begin(), _heartSpriteRenderers.end(), [this](const Ref<UiImage>& heart) {
        return heart && _heartFilled && heart->picture == _heartFilled;
    }));
}

void HeartBehavior::HardCoreMode() {
    for (int i = 1; i < HEART_COUNT; ++i) {
        if (UiImage* heart = _heartSpriteRenderers[static_cast<std::size_t>(i)]) {
            heart->picture = nullptr;
            heart->color.a = 0.0f;
        }
    }
}

}  // namespace lex
