#include "app/templates/WordBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "frontend/DictionaryController.h"
#include "round/GenerateWordBank.h"
#include "round/HiddenWordManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

namespace lex::WordBoard {

namespace {

using WordPlates::PLATE_HEIGHT;
using WordPlates::PlateWidth;

// Columns from the middle outwards (the middle one once, the others on both
// sides) and the widest word each holds; fifteen rows each.
constexpr std::array<int, 6> COLUMN_LETTERS{7, 7, 5, 4, 4, 3};
constexpr int ROWS = 15;
constexpr float VIEW_ASPECT = 16.0f / 9.0f;
constexpr float VIEW_MARGIN = 1.02f;

// How far a cell reaches from the middle, with the height measured in widths of
// the screen's shape: a cell is in view at zoom s when this times s fits.
float CellReach(float x, float y, int letters) {
    return std::max((std::fabs(x) + PlateWidth(letters) * 0.5f) / VIEW_ASPECT, std::fabs(y) + PLATE_HEIGHT * 0.5f);
}

struct Cell {
    float reach;
    float x, y;
    int letters;
};

std::vector<Cell> OrderedCells() {
    std::vector<std::pair<float, int>> columns{{0.0f, COLUMN_LETTERS[0]}};
    float right = PlateWidth(COLUMN_LETTERS[0]) * 0.5f;
    float left = -right;
    for (std::size_t i = 1; i < COLUMN_LETTERS.size(); ++i) {
        const float w = PlateWidth(COLUMN_LETTERS[i]);
        columns.emplace_back(right + COLUMN_GAP + w * 0.5f, COLUMN_LETTERS[i]);
        columns.emplace_back(left - COLUMN_GAP - w * 0.5f, COLUMN_LETTERS[i]);
        right += COLUMN_GAP + w;
        left -= COLUMN_GAP + w;
    }
    std::vector<Cell> cells;
    for (const auto& [x, letters] : columns) {
        for (int k = -ROWS / 2; k <= ROWS / 2; ++k) {
            const float y = static_cast<float>(k) * ROW_PITCH;
            cells.push_back({CellReach(x, y, letters), x, y, letters});
        }
    }
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        // Ties: nearer the middle row first, then left to right, then the upper row.
        const float ay = std::fabs(a.y), by = std::fabs(b.y), au = -a.y, bu = -b.y;
        return std::tie(a.reach, ay, a.x, au) < std::tie(b.reach, by, b.x, bu);
    });
    cells.resize(SLOT_COUNT);
    return cells;
}

}  // namespace

std::vector<Slot> SlotLayout() {
    std::vector<Slot> slots;
    for (const Cell& c : OrderedCells()) {
        slots.push_back({Vec3(c.x, c.y, 0.0f) * HiddenWordManager::WORD_SCALE, c.letters});
    }
    return slots;
}

Vec2 ViewHalfExtents() {
    const std::vector<Cell> cells = OrderedCells();
    float need = 0.0f;
    // Each count of words left, at the zoom it is shown with, must fit.
    for (int n = 1; n <= SLOT_COUNT; ++n) {
        need = std::max(need, cells[static_cast<std::size_t>(n - 1)].reach * HiddenWordManager::ScaleFor(n));
    }
    const float halfHeight = need * HiddenWordManager::WORD_SCALE * VIEW_MARGIN;
    return Vec2(halfHeight * VIEW_ASPECT, halfHeight);
}

PlayField BuildPlayField(Scene& scene, const Vec3& position, const Quat& rotation) {
    PlayField board;
    GameObject& field = scene.CreateObject("PlayField");
    field.transform().SetPositionAndRotation(position, rotation);
    board.field = field;
    int i = 0;
    for (const Slot& slot : SlotLayout()) {
        GameObject& o = scene.CreateObject("WordSlot" + std::to_string(i++), &field.transform());
        o.transform().SetLocalPosition(slot.position);
        board.slots.emplace_back(o);
    }
    return board;
}

HiddenWordManager& BuildWordRound(Scene& scene, const PlayField& field, Ref<UiText> hint, Ref<UiImage> alert) {
    auto& dictionary = scene.CreateObject("Dictionary").AddComponent<DictionaryController>();
    HiddenWordManager::Setup setup;
    setup.allWordSlots = field.slots;
    setup.playField = field.field;
    setup.solvedWordDictionary = dictionary;
    setup.hwTemplates = WordPlates::HiddenWordTemplates();
    setup.hinterText = std::move(hint);
    setup.destabilizerUIAlert = std::move(alert);
    GameObject& words = scene.CreateObject("WordRound");
    auto& board = words.AddComponent<HiddenWordManager>(std::move(setup));
    words.AddComponent<GenerateWordBank>(GenerateWordBank::Setup{false});
    return board;
}

}  // namespace lex::WordBoard
