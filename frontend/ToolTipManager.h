#pragma once
// STAND-IN for the tooltips, until the tutorial pages and tooltips are
// built. Contract kept: ClearMessage() takes the tooltip off the screen
// (here: counted; no tooltip is ever shown).
#include "engine/core/Component.h"

namespace lex {

class ToolTipManager : public Component {
public:
    void ClearMessage() { ++_messagesCleared; }
    int MessagesCleared() const { return _messagesCleared; }

private:
    int _messagesCleared = 0;
};

}  // namespace lex
