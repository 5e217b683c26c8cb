#pragma once
// Pictures for the round's gauges, painted in code: the hearts, the rings
// and bar of the on-screen gauges, the scale's dial face and the lantern's
// fuel plate. Each is painted once and shared.
#include "engine/render/Image.h"

namespace lex::GaugePictures {

// A red heart with a highlight, and the same heart dark and empty.
ImagePtr HeartFilled();
ImagePtr HeartEmpty();
// A white ring (coverage in alpha) whose band is `band` of the radius: radial fills.
ImagePtr Ring(float band);
// A white bar with round ends (coverage in alpha): horizontal fills.
ImagePtr Bar();
// The scale's face: dark enamel with cream ticks round a brass rim. The
// alpha marks the enamel, the part that glows.
ImagePtr DialFace();
// The lantern's fuel plate: cream with ticks, a red low band and the 0.8 mark.
ImagePtr FuelPlate();
// A small white flame: the fuel gauge's icon.
ImagePtr Flame();

}  // namespace lex::GaugePictures
