#include "app/templates/TurnEvents.h"

#include "app/templates/EventPictures.h"
#include "app/templates/HallLooks.h"
#include "app/templates/Lights.h"
#include "app/templates/SceneKit.h"
#include "dungeon/ContinueButton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleEffect.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "presentation/SoundLibrary.h"

#include <string>

namespace lex::TurnEvents {

using HallLooks::Once;

namespace {

// The events' things are made at a human scale and grown by this much, in
// keeping with the desk; under a child of the template's root, whose own
// scale is its spawner's (the left arrow is mirrored through it).
constexpr float MODEL_SCALE = 1.3f;

GameObject& Model(GameObject& root) {
    GameObject& model = root.scene().CreateObject("Model", &root.transform());
    model.transform().SetLocalScale(Vec3(MODEL_SCALE));
    return model;
}

// The events' things are of the upper halls' wood and stone, wherever they stand.
const HallLooks::Look& Look() { return HallLooks::ForLevel(0); }

using SceneKit::Part;

MeshPtr Box(const std::string& name, Vec3 size) { return HallLooks::RoundedBoxOnce("event " + name, size, 0.12f); }

MeshPtr Rod(const std::string& name, float radius, float height, int segments = 12) {
    return HallLooks::CylinderOnce("event " + name, radius, height, segments);
}

Material Cream() {
    Material m = SceneKit::Metal(Color(0.93f, 0.87f, 0.72f, 1), 0.0f, 0.45f);
    return m;
}

SpriteRenderer& Picture(GameObject& parent, const std::string& name, const ImagePtr& image, Vec3 pos, Vec2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(pos);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.sprite = image;
    sprite.size = size;
    return sprite;
}

WorldText& Lettering(GameObject& parent, const std::string& text, Vec3 pos, Vec2 size) {
    GameObject& o = parent.scene().CreateObject("Lettering", &parent.transform());
    o.transform().SetLocalPosition(pos);
    auto& letters = o.AddComponent<WorldText>();
    letters.SetText(text);
    letters.SetSize(size);
    letters.SetColor(Color(0.2f, 0.11f, 0.06f, 1));
    return letters;
}

// The cream plate an event shows its icon and name on, its face to +Z,
// standing at pos and leaning back a little. A name of two words goes on two
// lines, so the plate is no wider than what it stands before.
void NamePlate(GameObject& root, TurnEventName event, Vec3 pos) {
    GameObject& plate = root.scene().CreateObject("NamePlate", &root.transform());
    plate.transform().SetLocalPosition(pos);
    plate.transform().SetLocalEulerAngles(Vec3(-12.0f, 0.0f, 0.0f));
    std::string title = EventTitle(event);
    const std::size_t space = title.find(' ');
    const bool twoLines = space != std::string::npos;
    const std::size_t longest = twoLines ? std::max(space, title.size() - space - 1) : title.size();
    if (twoLines) title[space] = '\n';
    const float width = 1.5f + (twoLines ? 0.3f : 0.4f) * static_cast<float>(longest);
    const float height = twoLines ? 1.3f : 1.0f;
    Part(plate, "PlateRim", Box("plate rim " + title, Vec3(width + 0.16f, height + 0.16f, 0.1f)), HallLooks::Brass(),
         Vec3(0, 0, -0.04f));
    Part(plate, "Plate", Box("plate " + title, Vec3(width, height, 0.12f)), Cream(), Vec3(0));
    Picture(plate, "PlateIcon", EventPictures::Icon(event), Vec3(-width * 0.5f + 0.55f, 0.0f, 0.07f), Vec2(0.86f));
    WorldText& letters = Lettering(plate, title, Vec3(0.5f, 0.0f, 0.07f), Vec2(width - 1.1f, height - 0.3f));
    if (twoLines) {
        letters.Style().fontSize = 62;  // two lines in the height of one and a third
        letters.Style().lineSpacing = 0.9f;
        letters.Refresh();
    }
}

void Chest(GameObject& root, bool open) {
    const Material wood = HallLooks::Wood(Look());
    const Material brass = HallLooks::Brass();
    Part(root, "ChestBody", Box("chest body", Vec3(2.4f, 1.2f, 1.5f)), wood, Vec3(0, 0.6f, 0));
    for (float x : {-0.85f, 0.85f}) Part(root, "ChestBand", Box("chest band", Vec3(0.16f, 1.24f, 1.54f)), brass, Vec3(x, 0.6f, 0));
    GameObject& hinge = root.scene().CreateObject("ChestLidHinge", &root.transform());
    hinge.transform().SetLocalPosition(Vec3(0, 1.2f, -0.75f));
    if (open) hinge.transform().SetLocalEulerAngles(Vec3(-105.0f, 0.0f, 0.0f));
    Part(hinge, "ChestLid", Box("chest lid", Vec3(2.44f, 0.45f, 1.54f)), wood, Vec3(0, 0.22f, 0.77f));
    if (open) {
        Part(root, "ChestGold", Once("event gold heap", [] { return MeshFactory::Sphere(0.9f, 12, 6); }),
             HallLooks::Glowing(Color(1.6f, 1.05f, 0.3f, 1)), Vec3(0, 1.15f, 0))
            .transform()
            .SetLocalScale(Vec3(1.15f, 0.3f, 0.7f));
    } else {
        // A padlock on the front.
        Part(root, "Padlock", Box("padlock", Vec3(0.42f, 0.4f, 0.14f)), HallLooks::Iron(), Vec3(0, 1.05f, 0.8f));
        Part(root, "Shackle", Rod("shackle", 0.15f, 0.06f), HallLooks::Iron(), Vec3(0, 1.3f, 0.8f), Vec3(90, 0, 0));
    }
}

// The sign: a wooden board on a post, the arrow's picture across its top and
// the next event's icon on a brass-rimmed plate below it.
struct Sign {
    Ref<SpriteRenderer> arrow, icon;
    Ref<ParticleEffect> burst;
    Ref<GameObject> board;
};

Sign SignModel(GameObject& root) {
    Sign sign;
    const Material wood = HallLooks::Wood(Look());
    Part(root, "SignPost", Box("sign post", Vec3(0.3f, 3.4f, 0.3f)), wood, Vec3(0, 1.7f, -0.15f));
    GameObject& board = Part(root, "SignBoard", Box("sign board", Vec3(3.5f, 3.2f, 0.26f)), wood, Vec3(0, 4.1f, 0));
    Part(board, "SignRim", Box("sign rim", Vec3(3.7f, 3.4f, 0.2f)), HallLooks::Brass(), Vec3(0, 0, -0.06f));
    sign.board = board;
    sign.arrow = Picture(board, "ArrowPicture", EventPictures::Arrow(), Vec3(0, 0.78f, 0.15f), Vec2(3.1f, 1.4f));
    Part(board, "IconRing", Rod("icon ring", 0.8f, 0.06f, 24), HallLooks::Brass(), Vec3(0, -0.72f, 0.14f), Vec3(90, 0, 0));
    sign.icon = Picture(board, "NextEventIcon", EventPictures::Icon(TurnEventName::None), Vec3(0, -0.72f, 0.19f), Vec2(1.5f));
    GameObject& fx = root.scene().CreateObject("ArrowChangeFX", &board.transform());
    fx.transform().SetLocalPosition(Vec3(0, 0, 0.3f));
    auto& burst = fx.AddComponent<ParticleEffect>();
    burst.settings = ParticleEffect::Settings::Burst(40, 0.8f, Vec2(0.4f, 0.9f), Vec2(1.0f, 2.4f), Vec2(0.08f, 0.18f), 120.0f);
    burst.settings.playOnAwake = false;
    burst.settings.shapeRadius = 1.2f;
    burst.settings.drag = 2.0f;
    burst.settings.direction = Vec3(0, 0, 1);
    burst.SetColor("Color", Color(1.0f, 0.85f, 0.45f, 1.0f));
    sign.burst = burst;
    return sign;
}

}  // namespace

const char* EventTitle(TurnEventName event) {
    switch (event) {
    case TurnEventName::FreeChest: return "FREE CHEST";
    case TurnEventName::LockedChest: return "LOCKED CHEST";
    case TurnEventName::Shop: return "SHOP";
    case TurnEventName::Well: return "WELL";
    case TurnEventName::Sacrifice: return "SACRIFICE";
    case TurnEventName::Escape: return "ESCAPE";
    default: return "";
    }
}

Template EventArrow() {
    return Template("EventArrow", [](GameObject& root) {
        const Sign sign = SignModel(root);  // full size: it is read from afar
        sign.board->SetTag(TAG_INTERACT);
        sign.board->AddComponent<BoxCollider>(Vec3(3.7f, 3.4f, 0.6f));
        ContinueButton::Setup setup;
        setup.isEventButton = true;
        setup.model = sign.board;
        setup.renderer = sign.board->GetComponent<MeshRenderer>();
        setup.arrowSprite = sign.arrow;
        for (int i = 0; i < ContinueButton::EVENT_ICONS; ++i) {
            setup.nextEventSprites[static_cast<std::size_t>(i)] = EventPictures::Icon(static_cast<TurnEventName>(i));
        }
        setup.nextEventSpriteRenderer = sign.icon;
        // The left spawn mirrors the whole arrow and shows this picture mirrored
        // once more: drawn pointing the other way, it ends up pointing to the
        // viewer's right, ahead along a left turn's hall.
        setup.leftSprite = EventPictures::ArrowRight();
        setup.arrowChangeFX = sign.burst;
        auto& source = root.AddComponent<AudioSource>();
        source.volume = 0.8f;
        setup.mainAudioSource = source;
        SoundLibrary& sounds = SoundLibrary::Shared();
        setup.continueSound = sounds.One(SoundLibrary::Sound::TilesEnter);
        setup.consolationSound = sounds.One(SoundLibrary::Sound::ScaleUnsatisfied);
        setup.denyContinueSound = sounds.One(SoundLibrary::Sound::WordWrong);
        root.AddComponent<ContinueButton>(std::move(setup));
    });
}

Template StandingTorch() {
    return Template("StandingTorch", [](GameObject& root) {
        // A step behind its place, so that where the arrow stands too it
        // rises behind the sign and burns above it.
        GameObject& torch = root.scene().CreateObject("TorchStand", &root.transform());
        torch.transform().SetLocalPosition(Vec3(0.0f, 0.0f, -0.9f));
        const Material iron = HallLooks::Iron();
        Part(torch, "TorchFoot", Rod("torch foot", 0.5f, 0.16f), iron, Vec3(0, 0.08f, 0));
        Part(torch, "TorchPole", Rod("torch pole", 0.1f, 5.2f, 8), iron, Vec3(0, 2.6f, 0));
        Part(torch, "TorchBasket", Rod("torch basket", 0.34f, 0.4f, 10), iron, Vec3(0, 5.3f, 0));
        Lights::WallTorch(root.scene(), Vec3(0, 6.6f, 0), Lights::TORCH_LIGHT, 26.0f, 2.6f, 0.55f, &torch.transform());
    });
}

Template StandIn(TurnEventName event) {
    if (event != TurnEventName::FreeChest && event != TurnEventName::LockedChest) {
        return Template();
    }
    return Template(std::string("StandIn") + EventTitle(event), [event](GameObject& holder) {
        GameObject& root = Model(holder);
        switch (event) {
        case TurnEventName::FreeChest:
            Chest(root, true);
            NamePlate(root, event, Vec3(0, 0.55f, 1.3f));
            break;
        default:
            Chest(root, false);
            NamePlate(root, event, Vec3(0, 0.55f, 1.3f));
            break;
        }
    });
}

}  // namespace lex::TurnEvents
