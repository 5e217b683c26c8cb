#pragma once
// The notice banner: a plate that drops down from the top edge, holds for a
// while and rises out of sight again. It nudges the player about runes left
// unused, tutorial pages left unread and, once per installation, a review.
// A second notice while the banner is busy only changes its text; the drop,
// hold and rise run on as they were.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace lex {

class CanvasGroup;
class RectTransform;
class UiText;

class AnnoyingUIBlockController : public Component {
public:
    enum class MessageType { Helpless = 0, Runeless = 1, Review = 2 };

    static constexpr float DROP_TIME = 0.5f;   // smoothing time of each move
    static constexpr float HOLD_TIME = 7.0f;   // how long the banner stays down
    static constexpr float DROP_DIST = 250.0f; // how far below its anchor it drops
    static constexpr float MOVE_TIME = 2.0f;   // each move runs this long, then snaps
    static constexpr float REST_HEIGHT = 50.0f;  // out of sight above the top edge
    static inline const std::string REVIEW_PREF = "Review";

    // Scene-set values.
    struct Setup {
        std::string helplessMessage = TextOf(MessageType::Helpless);
        std::string runelessMessage = TextOf(MessageType::Runeless);
        std::string reviewMessage = TextOf(MessageType::Review);
        Ref<UiText> messageText;
        // The banner that moves; empty: the rectangle of this component's object.
        Ref<RectTransform> banner;
        // Shown only while the banner is out: at rest it would peek out of a
        // safe area that starts below a notch. May be empty.
        Ref<CanvasGroup> group;
    };

    AnnoyingUIBlockController() : AnnoyingUIBlockController(Setup{}) {}
    explicit AnnoyingUIBlockController(Setup setup);

    void DisplayMessage(MessageType message);

    bool Busy() const { return _busy; }
    // The banner's local height (canvas units, up is positive): REST_HEIGHT
    // when idle, -DROP_DIST while held down.
    float LocalHeight() const;
    const std::string& ShownText() const { return _shownText; }
    // How many drops have started (a text change while busy is not one).
    int DropsStarted() const { return _dropsStarted; }
    // How many notices were put on the banner (a refused repeat review is not one).
    int MessagesShown() const { return _messagesShown; }
    // Our default texts: short enough for one or two lines at either window shape.
    static std::string TextOf(MessageType message);

protected:
    void Awake() override;

private:
    Routine DropDownRoutine();
    Routine MoveRoutine(float goal);
    RectTransform* Banner() const;
    void SetLocalHeight(float height);
    void SetText(const std::string& text);
    void SetShown(bool shown);

    Setup _setup;
    std::string _shownText;
    bool _busy = false;
    float _refVel = 0.0f;
    int _dropsStarted = 0;
    int _messagesShown = 0;
};

}  // namespace lex
