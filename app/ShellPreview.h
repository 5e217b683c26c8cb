#pragma once
// A developer's look at the screen shell in a short run or a screenshot: a
// second into the first round's play it drops a notice ("notice"), or shows
// the extra loot's tab and opens its panel ("extraLoot"), as the
// configuration's developer.preview says. Nothing for any other value.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace lex {

class AnnoyingUIBlockController;
class ExtraLootMasker;
class GameManager;

class ShellPreview : public Component {
public:
    static constexpr float DELAY = 1.0f;

    struct Setup {
        std::string what;
        Ref<AnnoyingUIBlockController> banner;
        Ref<ExtraLootMasker> extraLoot;
        Ref<GameObject> extraLootButton;
    };
    explicit ShellPreview(Setup setup) : _setup(std::move(setup)) {}

protected:
    void Start() override;

private:
    Routine ShowRoutine();

    Setup _setup;
    Ref<GameManager> _director;
};

}  // namespace lex
