#pragma once
// The word board as the run's scenes put it together: the play field with
// its 160 slots, the word plates of three to seven letters (plate, letter
// slots, kind marker, effects, body, sounds, shattered pieces) and the plate
// shader that draws their kind borders.
//
// Slot layout: eleven columns of fifteen rows around the play field's
// middle. The middle column and its neighbours are wide enough for seven
// letters, the outer ones narrower, and slots are numbered outwards from the
// middle, so the long words (which come first) sit in the middle and every
// zoom step of the board keeps the words left in view.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <array>
#include <vector>

namespace lex {

class GameObject;
class HiddenWordManager;
class Scene;
class UiImage;
class UiText;

namespace WordBoardAssembly {

inline constexpr int SLOT_COUNT = 160;
inline constexpr const char* PLATE_SHADER = "Lexidelve/WordPlate";
// Plate geometry in template units (one letter slot is LETTER_PITCH wide).
inline constexpr float LETTER_PITCH = 0.8f;
inline constexpr float PLATE_HEIGHT = 1.1f;
inline constexpr float PLATE_DEPTH = 0.3f;
inline constexpr float PLATE_MARGIN = 0.4f;
inline constexpr float ROW_PITCH = 1.35f;
inline constexpr float COLUMN_GAP = 0.4f;

// Width of a plate for this many letters, template units.
float PlateWidth(int letters);

struct Slot {
    Vec3 position;  // on the play field at scale 1 (world units)
    int letters;    // the widest plate the slot's cell takes
};
// The slots in placement order.
std::vector<Slot> SlotLayout();
// Half the width and height of the view that shows the whole board at scale 1
// and the words left at every zoom step (world units, at the play field).
Vec2 ViewHalfExtents();

// Registers the plate shader with the renderer, when there is one.
void RegisterPlateShader();

// The five word templates, 3 to 7 letters.
std::array<Template, 5> HiddenWordTemplates();

struct PlayField {
    Ref<GameObject> field;
    std::vector<Ref<GameObject>> slots;
};
// The play field and its slots, under parent when given.
PlayField BuildPlayField(Scene& scene, const Vec3& position, const Quat& rotation);

// The board's logic on the field: the round's dictionary, the board
// ("WordRound", with its word bank) showing hints on hint and alerts on alert.
HiddenWordManager& BuildWordRound(Scene& scene, const PlayField& field, Ref<UiText> hint, Ref<UiImage> alert);

}  // namespace WordBoardAssembly
}  // namespace lex
