/*
 * Builds the interface for entering a guess: letter row, function tiles, panel, guess text and
 * quit control, and then the pointer, keyboard and interface sounds. BuildGuessEntryPanel creates
 * the elements first, passes them to InputField, which is given all the tiles, and to
 * GuessPanelLayout, which places them. It returns the parts callers need. BuildPointerAndKeys
 * takes that result, so it has to come second. Much of the panel starts with zero alpha, while the
 * components hold the full colours to show later.
 */
#include "app/templates/GuessEntryPanel.h"

#include "app/templates/SceneKit.h"
#include "dungeon/CursorBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "frontend/KeyboardInterface.h"
#include "presentation/GuessPanelLayout.h"
#include "presentation/HapticMaster.h"
#include "presentation/InterfacePictures.h"
#include "presentation/MobileUI.h"
#include "presentation/SoundLibrary.h"
#include "presentation/UISoundManager.h"
#include "round/BlankTile.h"
#include "round/FunctionTile.h"
#include "round/InputField.h"
#include "round/KeyTile.h"

namespace lex {

namespace {

using SceneKit::Element;
using Symbol = InterfacePictures::TileSymbol;

const Color LETTER_FACE{0.94f, 0.87f, 0.72f, 1.0f};
const Color LETTER_INK{0.2f, 0.12f, 0.07f, 1.0f};
const Color FUNCTION_ACTIVE{0.95f, 0.78f, 0.45f, 1.0f};
const Color FUNCTION_INACTIVE{0.45f, 0.4f, 0.36f, 1.0f};
const Color PANEL_BASE{0.11f, 0.08f, 0.06f, 1.0f};
const Color BLANK_FACE{1.0f, 0.95f, 0.85f, 0.07f};
const Color GUESS_INK{0.97f, 0.91f, 0.78f, 1.0f};
// The alpha is zero, so the mark exists from the start but stays unseen until its colour is
// changed.
const Color WRONG_MARK{0.95f, 0.3f, 0.25f, 0.0f};
constexpr float LETTER_SIZE = 80.0f;

// Keeps the red, green and blue and drops only the alpha, so a later fade changes opacity without
// a shift in hue.
Color Transparent(const Color& c) { return Color(Vec3(c), 0.0f); }

// Gives a tile its picture and makes it pressable. The image starts transparent, so the full
// colour must also be passed in the tile's Setup, as both callers do.
UiImage& Face(GameObject& tile, Symbol symbol, const Color& color) {
    UiImage& face = tile.AddComponent<UiImage>();
    face.picture = InterfacePictures::TileFace(symbol);
    face.color = Transparent(color);  // the deal fades it in
    Button& button = tile.AddComponent<Button>();
    button.targetGraphic = &face;
    return face;
}

Template LetterTileTemplate() {
    return Template("KeyTile", [](GameObject& root) {
        Scene& scene = root.scene();
        root.AddComponent<RectTransform>();
        UiImage& face = Face(root, Symbol::Plain, LETTER_FACE);
        GameObject& letter = Element(scene, "Char", root.transform());
        // The letter fills its tile, so it follows whatever size the row gives the tile.
        letter.GetComponent<RectTransform>()->Stretch();
        UiText& text = letter.AddComponent<UiText>();
        text.fontSize = LETTER_SIZE;
        text.align = TextAlign::Center;
        text.verticalAlign = TextVerticalAlign::Middle;
        text.alignInk = true;
        text.wordWrap = false;
        text.color = Transparent(LETTER_INK);
        // The text covers the whole tile. If it took pointer hits it would stand between the
        // pointer and the face that carries the button.
        text.raycastTarget = false;
        AudioSource& source = root.AddComponent<AudioSource>();
        KeyTile::Setup setup;
        setup.tile.myImage = &face;
        setup.tile.charText = &text;
        // Both states use the same colour, so a letter tile's face does not change between active
        // and inactive.
        setup.tile.activeColor = LETTER_FACE;
        setup.tile.inactiveColor = LETTER_FACE;
        setup.audioSource = &source;
        setup.moveSounds = SoundLibrary::Shared().Get(SoundLibrary::Sound::TileMove);
        root.AddComponent<KeyTile>(std::move(setup));
    });
}

Template BlankTileTemplate() {
    return Template("BlankTile", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        // Unlike the letter tiles, a blank gets no button and is not made transparent: its 0.07
        // alpha is already the final faint look.
        UiImage& face = root.AddComponent<UiImage>();
        face.picture = InterfacePictures::TileFace(Symbol::Plain);
        face.color = BLANK_FACE;
        InputTile::Setup setup;
        setup.myImage = &face;
        setup.activeColor = BLANK_FACE;
        setup.inactiveColor = BLANK_FACE;
        root.AddComponent<BlankTile>(std::move(setup));
    });
}

// The object is named after its function, and the symbol is only the first picture shown. The tile
// starts transparent in its inactive colour.
FunctionTile& MakeFunctionTile(Scene& scene, Transform& group, FunctionTile::Function function, Symbol symbol,
                               const Ref<GameManager>& gameManager) {
    GameObject& tile = Element(scene, FunctionTile::FunctionName(function), group);
    UiImage& face = Face(tile, symbol, FUNCTION_INACTIVE);
    AudioSource& source = tile.AddComponent<AudioSource>();
    FunctionTile::Setup setup;
    setup.tile.myImage = &face;
    setup.tile.activeColor = FUNCTION_ACTIVE;
    setup.tile.inactiveColor = FUNCTION_INACTIVE;
    // Enter alone gets two pictures to switch between. For the other functions these two fields
    // keep their defaults.
    if (function == FunctionTile::Function::Enter) {
        setup.tile.enterSprite = InterfacePictures::TileFace(Symbol::Enter);
        setup.tile.smartFillSprite = InterfacePictures::TileFace(Symbol::SmartFill);
    }
    setup.gameManager = gameManager;
    setup.wooshInSound = SoundLibrary::Shared().Get(SoundLibrary::Sound::TileWhoosh);
    setup.audioSource = &source;
    setup.function = function;
    return tile.AddComponent<FunctionTile>(std::move(setup));
}

// One row whose first child goes to the given corner, so creation order decides the order on
// screen. The cell size is not set here.
GridLayout& TileLine(Scene& scene, const std::string& name, Transform& parent, GridCorner from) {
    GameObject& line = Element(scene, name, parent);
    GridLayout& grid = line.AddComponent<GridLayout>();
    grid.startCorner = from;
    grid.constraint = GridConstraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.childAlignment = ChildAlignment::MiddleCenter;
    return grid;
}

UiImage& Backdrop(Scene& scene, const std::string& name, Transform& parent, const Color& color) {
    UiImage& image = Element(scene, name, parent).AddComponent<UiImage>();
    image.SetRounded(30.0f);
    image.color = color;
    return image;
}

// The quit control in the top-left corner, ringed by its confirmation gauge.
std::pair<Button*, UiImage*> QuitControl(Scene& scene, Transform& parent) {
    GameObject& quit = Element(scene, "Quit", parent);
    auto* rect = quit.GetComponent<RectTransform>();
    // Anchor and pivot are both the top-left corner, so the button covers 40 to 124 units from the
    // top and from the left.
    rect->SetAnchor(Vec2(0.0f));
    rect->pivot = Vec2(0.0f);
    rect->anchoredPosition = Vec2(40.0f);
    rect->sizeDelta = Vec2(84.0f);
    UiImage& face = quit.AddComponent<UiImage>();
    face.picture = InterfacePictures::TileFace(Symbol::Quit);
    face.color = Color(0.72f, 0.6f, 0.5f, 0.9f);
    Button& button = quit.AddComponent<Button>();

    GameObject& gauge = Element(scene, "QuitGauge", quit.transform());
    // The negative margin pushes the ring out past the button: 84 + 2 * 22 makes it 128 units
    // across.
    gauge.GetComponent<RectTransform>()->Stretch(-22.0f);
    UiImage& ring = gauge.AddComponent<UiImage>();
    ring.picture = InterfacePictures::Ring();
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::Top;
    // The ring starts empty. It is handed to InputField as areYouSureImage, which can then fill it
    // clockwise or otherwise from the top.
    ring.fillAmount = 0.0f;
    ring.color = Color(1.0f, 0.5f, 0.3f, 1.0f);
    // The ring is wider than the button, so it must not take hits meant for the button or its
    // surroundings.
    ring.raycastTarget = false;
    return {&button, &ring};
}

}  // namespace

GuessEntryPanel BuildGuessEntryPanel(Scene& scene, Transform& canvas, const GuessEntryPanelSetup& setup) {
    // BeginBuild is matched by EndBuild near the end. A return added in between would leave the
    // build open.
    scene.BeginBuild();
    GameObject& root = Element(scene, "GuessEntry", canvas);
    root.GetComponent<RectTransform>()->Stretch();
    if (setup.fitSafeArea) root.AddComponent<SafeArea>();

    UiImage& shadow = Backdrop(scene, "PanelShadow", root.transform(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    shadow.raycastTarget = false;
    UiImage& panelImage = Backdrop(scene, "Panel", root.transform(), Transparent(PANEL_BASE));
    // MobileUI gets the opaque base colour along with both images, since the panel image itself
    // now holds only the transparent version.
    MobileUI& panel = panelImage.gameObject().AddComponent<MobileUI>(MobileUI::Setup{PANEL_BASE, &panelImage, &shadow});
    panelImage.gameObject().SetActive(false);  // the first deal shows it

    // The rows, texts and quit control hang from the root, not from the panel, so switching the
    // panel off does not switch them off.
    GridLayout& row = TileLine(scene, "Row", root.transform(), GridCorner::UpperRight);  // row order runs right to left
    GameObject& holder = Element(scene, "BlankTileHolder", root.transform());
    // The holder is inactive, so blanks kept under it stay hidden until they are moved to an
    // active parent.
    holder.SetActive(false);
    GridLayout& left = TileLine(scene, "LeftTiles", root.transform(), GridCorner::UpperLeft);
    GridLayout& right = TileLine(scene, "RightTiles", root.transform(), GridCorner::UpperLeft);
    using F = FunctionTile::Function;
    // Both groups fill from the left, so the order of these calls is the order on screen: split,
    // backspace on one side and enter, shuffle, zoom on the other.
    FunctionTile& split = MakeFunctionTile(scene, left.transform(), F::Split, Symbol::Center, setup.gameManager);
    FunctionTile& backspace = MakeFunctionTile(scene, left.transform(), F::Backspace, Symbol::Backspace, setup.gameManager);
    FunctionTile& enter = MakeFunctionTile(scene, right.transform(), F::Enter, Symbol::Enter, setup.gameManager);
    FunctionTile& shuffle = MakeFunctionTile(scene, right.transform(), F::Shuffle, Symbol::Shuffle, setup.gameManager);
    FunctionTile& zoom = MakeFunctionTile(scene, right.transform(), F::Zoom, Symbol::Zoom, setup.gameManager);

    GameObject& guess = Element(scene, "GuessText", root.transform());
    UiText& guessText = guess.AddComponent<UiText>();
    guessText.fontSize = 88.0f;
    guessText.align = TextAlign::Center;
    guessText.verticalAlign = TextVerticalAlign::Middle;
    guessText.characterSpacing = 0.12f;
    guessText.wordWrap = false;
    guessText.color = GUESS_INK;
    GameObject& mark = Element(scene, "WrongIndicator", root.transform());
    UiImage& wrong = mark.AddComponent<UiImage>();
    wrong.picture = InterfacePictures::TileFace(Symbol::Quit);
    wrong.color = WRONG_MARK;
    wrong.raycastTarget = false;

    auto [quitButton, gauge] = QuitControl(scene, root.transform());
    AudioSource& source = root.AddComponent<AudioSource>();

    // InputField receives the tiles and images built above, so this block has to follow them. The
    // templates are passed unbuilt, so letters and blanks can be made as needed.
    InputField::Setup field;
    field.tileTemplate = LetterTileTemplate();
    field.blankTileTemplate = BlankTileTemplate();
    field.inputFieldGrid = &row.gameObject();
    field.blankTileParent = &holder;
    field.hwm = setup.board;
    field.gameManager = setup.gameManager;
    field.splitInputTile = &split;
    field.backspaceTile = &backspace;
    field.enterTile = &enter;
    field.shuffleTile = &shuffle;
    field.zoomTile = &zoom;
    field.submissionText = &guessText;
    field.mobileInputField = &panel;
    // The split tile's own face is shared here, so the two pictures below can be swapped on it. It
    // was created showing the Center symbol.
    field.buttonImage = split.Face();
    field.splitSprite = InterfacePictures::TileFace(Symbol::Split);
    field.centerSprite = InterfacePictures::TileFace(Symbol::Center);
    field.areYouSureImage = gauge;
    field.audioSource = &source;
    field.tilesEnterSound = SoundLibrary::Shared().One(SoundLibrary::Sound::TilesEnter);
    field.useSplitInput = setup.useSplitInput;
    field.wrongIndicator = &wrong;
    field.boardStandIn = setup.boardStandIn;
    InputField& inputField = root.AddComponent<InputField>(std::move(field));
    // The click handler keeps a Ref and tests it, so a press after the field is gone does nothing.
    // A captured plain reference would dangle.
    Ref<InputField> fieldRef(inputField);
    quitButton->AddOnClick([fieldRef] {
        if (fieldRef) fieldRef->TryQuit();
    });

    GuessPanelLayout::Setup layout;
    layout.panel = panelImage.GetComponent<RectTransform>();
    layout.shadow = shadow.GetComponent<RectTransform>();
    layout.row = &row;
    layout.leftTiles = &left;
    layout.rightTiles = &right;
    layout.guessText = guess.GetComponent<RectTransform>();
    layout.wrongIndicator = mark.GetComponent<RectTransform>();
    // Layout is applied once right away with the root's current size. This needs the root already
    // stretched and all the listed elements created. The quit control is not listed, as it has its
    // own fixed corner.
    root.AddComponent<GuessPanelLayout>(layout).Apply(root.GetComponent<RectTransform>()->Size());
    scene.EndBuild();

    // The result only points at objects that live in the scene, so it must not be used after the
    // scene has dropped them.
    GuessEntryPanel built;
    built.inputField = &inputField;
    built.zoomTile = &zoom;
    built.panel = &panel;
    built.quitButton = quitButton;
    built.root = &root;
    return built;
}

namespace {

// The drawn cursor on its own canvas above everything, one window pixel per unit.
UiImage& CursorImage(Scene& scene) {
    GameObject& layer = scene.CreateObject("CursorCanvas");
    layer.AddComponent<RectTransform>();
    Canvas& canvas = layer.AddComponent<Canvas>();
    // With constant pixel size the image is as many pixels wide as its picture, so the cursor is
    // not rescaled with the window.
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas.sortOrder = 100;
    GameObject& cursor = Element(scene, "Cursor", layer.transform());
    auto* rect = cursor.GetComponent<RectTransform>();
    rect->SetAnchor(Vec2(0.0f));
    // A top-left pivot puts the picture's corner, not its middle, at the position the image is
    // given.
    rect->pivot = Vec2(0.0f);
    rect->sizeDelta = Vec2(static_cast<float>(InterfacePictures::CURSOR_SIZE));
    UiImage& image = cursor.AddComponent<UiImage>();
    // The image lies on top and follows the pointer, so it would otherwise be the first thing hit
    // and block every button below.
    image.raycastTarget = false;
    return image;
}

}  // namespace

// The runes are taken by value and moved into the keyboard's setup. Of the panel only the input
// field is used.
void BuildPointerAndKeys(Scene& scene, Camera& camera, const GuessEntryPanel& panel, std::vector<Ref<Interactable>> runes) {
    using Look = InterfacePictures::CursorLook;
    GameObject& pointer = scene.CreateObject("Pointer");
    CursorBehavior::Setup cursor;
    cursor.mobileCursor = Screen::IsPhoneBuild();
    cursor.camera = &camera;
    cursor.main = InterfacePictures::Cursor(Look::Main);
    cursor.active = InterfacePictures::Cursor(Look::Active);
    cursor.revealMain = InterfacePictures::Cursor(Look::RevealMain);
    cursor.revealActive = InterfacePictures::Cursor(Look::RevealActive);
    // The cursor's canvas and image are created in phone builds too. Only the mobileCursor flag
    // differs.
    cursor.cursorImage = &CursorImage(scene);
    pointer.AddComponent<CursorBehavior>(cursor);
    pointer.AddComponent<HapticMaster>();

    KeyboardInterface::Setup keys;
    // The same check as for the cursor, so pointer and keyboard agree on the kind of device.
    keys.mobile = Screen::IsPhoneBuild();
    keys.interfaceType = KeyboardInterface::InterfaceType::Main;
    keys.gameInputField = panel.inputField;
    keys.allRunes = std::move(runes);
    scene.CreateObject("Keyboard").AddComponent<KeyboardInterface>(keys);

    GameObject& sounds = scene.CreateObject("InterfaceSounds");
    UISoundManager::Setup ui;
    // The source sits on the same object as the manager, so the two share one lifetime.
    ui.audioSource = &sounds.AddComponent<AudioSource>();
    ui.clickClips = SoundLibrary::Shared().Get(SoundLibrary::Sound::UiClick);
    sounds.AddComponent<UISoundManager>(ui);
}


}  // namespace lex
