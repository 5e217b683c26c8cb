/*
 * Pairs each palette colour with its name in a table that is built on the first call and then
 * shared by reference.
 */
#include "presentation/ColorConsistency.h"

namespace lex {

const std::vector<ColorConsistency::Named>& ColorConsistency::All() {
    // The names are views onto string literals, so they stay valid; a colour added to the palette
    // needs its own row here.
    static const std::vector<Named> all{
        {"LootWhite", LootWhite},       {"LootGold", LootGold},         {"LootYellow", LootYellow},
        {"LootBlue", LootBlue},         {"LootGreen", LootGreen},       {"Sacrifice", Sacrifice},
        {"Blessing", Blessing},         {"ScaleAngry", ScaleAngry},     {"ScaleHappy", ScaleHappy},
        {"ScaleComplete", ScaleComplete}, {"Curse", Curse},             {"FogStart", FogStart},
        {"FogEnd", FogEnd},             {"VictoryGold", VictoryGold},   {"VictoryGreen", VictoryGreen},
        {"VictoryRed", VictoryRed},
    };
    return all;
}

}  // namespace lex
