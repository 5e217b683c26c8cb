#include "presentation/AnnoyingUIBlockController.h"

#include "engine/core/Log.h"

namespace lex {

std::string AnnoyingUIBlockController::TextOf(MessageType message) {
    switch (message) {
    case MessageType::Helpless: return "Stuck? Every word you find buys time and gold.";
    case MessageType::Runeless: return "You have no runes yet.";
    case MessageType::Review: return "Enjoying the dungeon? A review helps a small studio a lot.";
    }
    return "";
}

void AnnoyingUIBlockController::DisplayMessage(MessageType message) {
    ++_messagesShown;
    Log::Info("Notice: {}", TextOf(message));
}

}  // namespace lex
