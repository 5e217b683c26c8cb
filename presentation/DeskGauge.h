#pragma once
// A gauge standing on the desk (the lantern, the scale): a needle that shows
// a share and sounds of its own. The opening drops both onto the desk and
// kicks their needles without needing to know which is which.
#include "engine/core/Component.h"

#include <string>

namespace lex {

class DeskGauge : public Component {
public:
    // share: 0 to 1 of the dial.
    virtual void UpdateNeedlePosition(float share) = 0;
    virtual void PlaySound(const std::string& tag) = 0;
};

}  // namespace lex
