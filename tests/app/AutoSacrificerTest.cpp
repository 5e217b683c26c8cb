// What the bot means to put on a sacrifice pad, over the runes' charges and
// what the run already owns.
#include "app/AutoSacrificer.h"
#include "powers/LootManager.h"
#include "powers/RuneManager.h"
#include "testkit/RuneSet.h"
#include "tests/core/TestEngine.h"

#include <string>
#include <vector>

namespace lex {
namespace {

using Name = Rune::RuneName;

class AutoSacrificerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RuneManager::Setup setup;
        setup.allRunes = test::AddEightRunes(scene());
        runes = &scene().CreateObject("Runes").AddComponent<RuneManager>(std::move(setup));
        engine().StepFrames(1);
    }
    void Levels(const std::vector<std::pair<Name, int>>& levels) {
        for (const Ref<Rune>& r : runes->AllRunes()) r->RuneLevel = 0;
        for (const auto& [name, level] : levels) runes->Find(name)->RuneLevel = level;
    }
    RuneManager* runes = nullptr;
};

TEST_F(AutoSacrificerTest, FiveOfAKindWhenTheyBuySomethingElseTheSpareCharges) {
    struct Case {
        std::vector<std::pair<Name, int>> levels;
        bool allBuffs, heartCoin;
        std::vector<bool> owned;  // by buff kind
        std::vector<Name> plan;
    };
    const std::vector<bool> none(LootManager::PERMA_BUFF_KINDS, false);
    std::vector<bool> bonanzaOwned = none;
    bonanzaOwned[static_cast<std::size_t>(PermaBuffType::SuperBonanza)] = true;
    const Name B = Name::Bonanza, C = Name::CurseBreak, T = Name::ExtendTime, L = Name::ExtraLife, R = Name::RevealRandom;
    const Case cases[] = {
        // Five bonanza charges buy the super bonanza.
        {{{B, 5}, {C, 2}}, false, false, none, {B, B, B, B, B}},
        // Owned already: the spare charges instead, fullest first, one kept on each.
        {{{B, 5}, {C, 2}}, false, false, bonanzaOwned, {B, B, B, B, C}},
        // The extra-life rune: the heart coin, but not twice.
        {{{L, 5}}, false, false, none, {L, L, L, L, L}},
        {{{L, 5}}, false, true, none, {L, L, L, L}},
        // Every buff owned: no five of a kind but the heart's.
        {{{B, 6}, {T, 1}}, true, false, none, {B, B, B, B, B}},
        // The reveal rune costs two a put: ten charges make five.
        {{{R, 10}}, false, false, none, {R, R, R, R, R}},
        {{{R, 9}}, false, false, none, {R, R, R, R}},
        // Too few to spare: nothing.
        {{{B, 2}, {C, 2}, {T, 1}}, false, false, none, {}},
        {{}, false, false, none, {}},
    };
    for (const Case& c : cases) {
        Levels(c.levels);
        const std::vector<Name> plan = AutoSacrificer::Plan(*runes, c.allBuffs, c.heartCoin, c.owned);
        std::string what;
        for (const auto& [name, level] : c.levels) what += std::to_string(static_cast<int>(name)) + ":" + std::to_string(level) + " ";
        EXPECT_EQ(plan, c.plan) << what << (c.allBuffs ? "all buffs " : "") << (c.heartCoin ? "heart" : "");
    }
}

}  // namespace
}  // namespace lex
