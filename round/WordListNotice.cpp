/*
 * Builds the full-screen message that stands in for a round. Show makes a canvas root carrying the
 * notice, then hangs a dark shade and the message text under it. The wording comes from TextFor
 * and is kept in the notice, so Text() gives the same string the screen was built with, while the
 * log gets the bare problem.
 */
#include "round/WordListNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace lex {

namespace {
constexpr int ON_TOP = 1000;  // above every canvas of the run's scene
}  // namespace

std::string WordListNotice::TextFor(const std::string& problem) {
    return "No round can start: a word list cannot be used.\n\n" + problem +
           "\n\nRestore the game's Words folder (reinstalling does) and start again.";
}

WordListNotice& WordListNotice::Show(Scene& scene, const std::string& problem) {
    // Nothing here looks for an earlier notice, so each call adds another one.
    GameObject& root = scene.CreateObject(OBJECT_NAME);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = ON_TOP;
    auto& notice = root.AddComponent<WordListNotice>();
    notice._text = TextFor(problem);

    GameObject& shade = scene.CreateObject("Shade", &root.transform());
    shade.AddComponent<RectTransform>().Stretch();
    // Alpha 0.92 lets about 8% of the scene show through.
    shade.AddComponent<UiImage>().color = Color(0.05f, 0.04f, 0.03f, 0.92f);

    GameObject& words = scene.CreateObject("Message", &root.transform());
    auto& rect = words.AddComponent<RectTransform>();
    rect.Stretch(120.0f);
    auto& text = words.AddComponent<UiText>(notice._text);
    text.fontSize = 44.0f;
    text.color = Color(0.95f, 0.88f, 0.75f, 1.0f);
    text.align = TextAlign::Center;
    text.verticalAlign = TextVerticalAlign::Middle;
    text.autoSize = true;
    text.richText = false;  // the file's name is shown as it is
    Log::Error("No round can start: {}", problem);
    return notice;
}

}  // namespace lex
