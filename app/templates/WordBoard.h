#pragma once
// The word board as the run's scene puts it together: the play field with
// its 160 slots and the board's logic on it; the plates it deals are
// WordPlates' templates.
//
// Slot layout: eleven columns of fifteen rows around the play field's
// middle. The middle column and its neighbours are wide enough for seven
// letters, the outer ones narrower, and slots are numbered outwards from the
// middle, so the long words (which come first) sit in the middle and every
// zoom step of the board keeps the words left in view.
#include "app/templates/WordPlates.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace lex {

class GameObject;
class HiddenWordManager;
class Scene;
class UiImage;
class UiText;

namespace WordBoard {

inline constexpr int SLOT_COUNT = 160;
// Template units, as the plates'.
inline constexpr float ROW_PITCH = 1.35f;
inline constexpr float COLUMN_GAP = 0.4f;

struct Slot {
    Vec3 position;  // on the play field at scale 1 (world units)
    int letters;    // the widest plate the slot's cell takes
};
// The slots in placement order.
std::vector<Slot> SlotLayout();
// Half the width and height of the view that shows the whole board at scale 1
// and the words left at every zoom step (world units, at the play field).
Vec2 ViewHalfExtents();

struct PlayField {
    Ref<GameObject> field;
    std::vector<Ref<GameObject>> slots;
};
// The play field and its slots.
PlayField BuildPlayField(Scene& scene, const Vec3& position, const Quat& rotation);

// The board's logic on the field: the round's dictionary, the board
// ("WordRound", with its word bank) showing hints on hint and alerts on alert.
HiddenWordManager& BuildWordRound(Scene& scene, const PlayField& field, Ref<UiText> hint, Ref<UiImage> alert);

}  // namespace WordBoard
}  // namespace lex
