#pragma once
// STAND-IN for the notice banner, until the screen shell is built. Contract
// kept: DisplayMessage(message) logs the message's text (no banner drops).
#include "engine/core/Component.h"

#include <string>

namespace lex {

class AnnoyingUIBlockController : public Component {
public:
    enum class MessageType { Helpless = 0, Runeless = 1, Review = 2 };

    void DisplayMessage(MessageType message);
    int MessagesShown() const { return _messagesShown; }
    static std::string TextOf(MessageType message);

private:
    int _messagesShown = 0;
};

}  // namespace lex
