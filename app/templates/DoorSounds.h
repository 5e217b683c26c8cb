#pragma once
// The escape door's sounds, synthesised once and shared: the ambience behind
// it (a slow, bright chord over a wind, heard muffled through the closed door
// and clear once it stands ajar; the two loops are the same sound, so one
// takes over from the other at the same place), the rattle of the locked
// door, the lock dissolving, the hinges swinging it ajar and open, and the
// swell of voices as the way out opens.
#include "engine/audio/AudioClip.h"

#include <memory>

namespace lex::DoorSounds {

using Clip = std::shared_ptr<const AudioClip>;

inline constexpr float LOOP_SECONDS = 4.0f;

Clip MuffledLoop();
Clip UnmuffledLoop();
Clip Locked();
Clip Dissolve();
Clip Ajar();
Clip FullOpen();
Clip Angel();

}  // namespace lex::DoorSounds
