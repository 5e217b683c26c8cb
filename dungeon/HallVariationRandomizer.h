#pragma once
// The decorations of one plain cell: ten slots (three on the ceiling, one on
// either wall, five on the floor), each a list of decoration templates and an
// anchor. One seed picks one entry of every list (HallDecorationChoice) and
// the chosen entries are built on their anchors, so a stored seed rebuilds
// the same cell. An empty entry (a template with no recipe) places nothing.
#include "dungeon/HallDecorationChoice.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <array>
#include <vector>

namespace lex {

class GameObject;

class HallVariationRandomizer : public Component {
public:
    static constexpr int SLOT_COUNT = HallDecorationChoice::SLOT_COUNT;
    using SlotList = std::vector<Template>;

    // Scene-set values: the ten lists and anchors in slot order, and the
    // authoring marker the cell's maker left to see the anchors by.
    struct Setup {
        std::array<SlotList, SLOT_COUNT> slots;  // ceiling 1-3, left wall, right wall, floor 1-5
        std::array<Ref<GameObject>, SLOT_COUNT> spawnPositions;  // the anchors
        Ref<GameObject> reference;
    };

    explicit HallVariationRandomizer(Setup setup) : _setup(std::move(setup)) {}

    // Builds the entries seed picks on their anchors, at the anchors' origin.
    void DeserializeSeed(float seed);
    // Draws a new seed from the game's stream, keeps it and decorates with it.
    void RandomizeHall();
    void RandomizeHall(float fixedSeed);
    void RandomizeUsingSeed(float f);
    float GetFixedSeed() const { return _randomSeed; }

    // The entry of each slot the seed picks (0 for an empty list).
    HallDecorationChoice::Choices ChoicesFor(float seed) const;
    const Setup& GetSetup() const { return _setup; }

protected:
    void Awake() override;

private:
    Setup _setup;
    float _randomSeed = 0.0f;
};

}  // namespace lex
