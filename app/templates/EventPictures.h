#pragma once
// Pictures for the turn events, painted in code: one icon per event, shown on
// the event arrow for the event that comes next and on the stand-ins' name
// plates, and the arrow's own picture. Each is painted once and shared.
#include "dungeon/TurnEventName.h"
#include "engine/render/Image.h"

namespace lex::EventPictures {

// The event's icon: dark ink and a touch of colour on a cream tile, a round
// picture that reads the same mirrored. None is a blank (clear) picture.
ImagePtr Icon(TurnEventName event);
// The arrow's picture: a broad brass arrow pointing to the picture's left,
// white where it takes the state colour, on clear.
ImagePtr Arrow();
// The same arrow pointing to the picture's right.
ImagePtr ArrowRight();

}  // namespace lex::EventPictures
