/*
 * Fills a scene with a room, a desk, letter plates, lights, a crate, a small interface and a
 * camera, using meshes and textures generated in code. BuildShowcaseScene runs one builder after
 * another; each gets only the Scene and adds its own objects, so they are tied together by
 * parenting inside a builder and by shared world coordinates between builders. Moving the desk
 * therefore means moving the plates and the crate too. After the build, the physics components
 * move the crate and the button's callback changes the label and plays the sound.
 */
#include "bench/showcase/ShowcaseScene.h"

#include "app/templates/Lights.h"
#include "app/templates/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "presentation/ProceduralTextures.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace lex {

namespace {

using SceneKit::Share;
using SceneKit::Textured;
using SceneKit::Piece;

// One wall mesh, 30 wide and 12 high, serves all three walls. Its centre sits at y 6, half its
// height, so each wall spans 0 to 12 and stands on the floor.
void BuildRoom(Scene& scene) {
    const ImagePtr wall = ProceduralTextures::StoneWall(512, 3);
    const ImagePtr floor = ProceduralTextures::Flagstones(512, 9);
    // The floor and walls fill most of the screen: lit per vertex, on grids
    // fine enough for the torchlight to stay smooth.
    Material floorMat = Textured(floor, Color(0.8f, 0.75f, 0.7f, 1), Vec2(6, 6), 0.15f);
    floorMat.SetLighting(LightingDetail::PerVertex);
    GameObject& ground = Piece(scene, "Floor", Share(MeshFactory::Plane(Vec2(30, 30), 15)), floorMat, Vec3(0, 0, 0));
    // The floor is given a collider explicitly; the walls get none here and are scenery only.
    ground.AddComponent<PlaneCollider>();
    const MeshPtr wallMesh = Share(MeshFactory::Box(Vec3(30, 12, 0.5f), 2.0f));
    Material wallMat = Textured(wall, Color(0.9f, 0.85f, 0.8f, 1), Vec2(6, 2.4f), 0.1f);
    wallMat.SetLighting(LightingDetail::PerVertex);
    Piece(scene, "BackWall", wallMesh, wallMat, Vec3(0, 6, -6));
    GameObject& left = Piece(scene, "LeftWall", wallMesh, wallMat, Vec3(-9, 6, 0));
    // A quarter turn runs the wall's 30 units along z. The opposite signs on the two sides turn
    // the same face of the shared mesh towards the room.
    left.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    GameObject& right = Piece(scene, "RightWall", wallMesh, wallMat, Vec3(9, 6, 0));
    right.transform().SetLocalEulerAngles(Vec3(0, -90, 0));
}

void BuildDesk(Scene& scene) {
    const ImagePtr wood = ProceduralTextures::Wood(256, 5);
    const Material top = Textured(wood, Color(1.0f), Vec2(2, 1), 0.35f);
    GameObject& desk = Piece(scene, "Desk", Share(MeshFactory::RoundedBox(Vec3(7.0f, 0.3f, 3.2f), 0.08f)), top,
                             Vec3(0, 1.6f, 0));
    // The collider repeats the mesh's size by hand, so the two must change together or the crate
    // will rest above or inside the visible desk top.
    desk.AddComponent<BoxCollider>(Vec3(7.0f, 0.3f, 3.2f));
    const MeshPtr leg = Share(MeshFactory::Box(Vec3(0.3f, 1.6f, 0.3f)));
    const Material legMat = Textured(wood, Color(0.7f, 0.6f, 0.55f, 1), Vec2(1, 2), 0.2f);
    for (float x : {-3.2f, 3.2f}) {
        // Leg positions are relative to the desk: half the top's thickness (0.15) plus half a leg
        // (0.8) gives 0.95, so each leg meets the underside.
        for (float z : {-1.3f, 1.3f}) Piece(scene, "Leg", leg, legMat, Vec3(x, -0.95f, z), &desk.transform());
    }
}

void BuildPlates(Scene& scene) {
    const std::string word = "LEXIDELVE";
    const MeshPtr plate = Share(MeshFactory::RoundedBox(Vec3(0.62f, 0.62f, 0.14f), 0.06f));
    Material stone;
    stone.SetColor("_Color", Color(0.85f, 0.8f, 0.7f, 1));
    stone.SetFloat("_Smoothness", 0.45f);
    GameObject& row = scene.CreateObject("LetterRow");
    // The desk's surface is at 1.6 + 0.15 = 1.75. A plate tilted by 70 degrees reaches about 0.17
    // below its centre, so a row at 1.95 clears the wood by roughly 0.03. Nothing physical holds
    // the plates up.
    row.transform().SetPosition(Vec3(0, 1.95f, 0.4f));
    row.transform().SetLocalEulerAngles(Vec3(-70, 0, 0));  // lying back on the desk, facing the player
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Centres the row on x 0 for a word of any length: with nine letters the offsets run from
        // -4 to 4, so x goes from -2.88 to 2.88. The 0.72 step leaves a gap of 0.1 between plates
        // 0.62 wide.
        const float x = (static_cast<float>(i) - (word.size() - 1) * 0.5f) * 0.72f;
        // Repeated letters give repeated names (three plates are called Plate_E), so a lookup by
        // name can't single out one plate; go through the row's children instead.
        GameObject& p = Piece(scene, std::string("Plate_") + word[i], plate, stone, Vec3(x, 0, 0), &row.transform());
        GameObject& letter = scene.CreateObject("Letter", &p.transform());
        // Half the plate's depth is 0.07, so the letter floats 0.005 in front of the face. At 0.07
        // or less it would fight with the stone or vanish into it.
        letter.transform().SetLocalPosition(Vec3(0, 0, 0.075f));
        auto& text = letter.AddComponent<WorldText>();
        text.SetText(std::string(1, word[i]));
        text.SetSize(Vec2(0.5f, 0.5f));
        // Index 3, the I, is the one highlighted letter; its red and green go above 1, while the
        // others are near black to read against the light stone.
        text.SetColor(i == 3 ? Color(2.6f, 1.1f, 0.25f, 1) : Color(0.15f, 0.1f, 0.08f, 1));
    }
}

void BuildTorch(Scene& scene) {
    // The back wall's face is at z -5.75 (centre -6, half its depth 0.25), so the torch sits 0.35
    // in front of it.
    Lights::WallTorch(scene, Vec3(-4.2f, 4.2f, -5.4f), Lights::TORCH_LIGHT, 16.0f, 4.5f, 0.28f);
    Lights::FillLight(scene, Vec3(0.8f, 4.2f, 3.0f), Color(1.0f, 0.8f, 0.55f, 1), 11.0f, 2.6f);
    Lights::Moonlight(scene, Vec3(-55, 30, 0), Color(0.45f, 0.5f, 0.7f, 1), 0.4f);
}

// A small crate dropped onto the desk's corner: it tumbles and comes to rest.
void BuildCrate(Scene& scene) {
    const ImagePtr wood = ProceduralTextures::Wood(128, 21);
    GameObject& crate = Piece(scene, "Crate", Share(MeshFactory::RoundedBox(Vec3(0.6f), 0.04f)),
                              Textured(wood, Color(0.9f, 0.8f, 0.7f, 1), Vec2(1, 1), 0.25f), Vec3(2.5f, 4.5f, -0.9f));
    // Tilted about all three axes so that it lands on a corner and tumbles; level, it would drop
    // flat. It starts 2.75 above the desk's surface, within the edges at x 3.5 and z -1.6.
    crate.transform().SetLocalEulerAngles(Vec3(25, 40, 10));
    crate.AddComponent<BoxCollider>(Vec3(0.6f));
    crate.AddComponent<Rigidbody>(2.0f);
}

// Creates a child with a fixed size. Pivot and anchor are the same point, so the position is the
// offset between matching points of parent and child: a corner to the same corner for (0, 0),
// centre to centre for (0.5, 0.5).
GameObject& UiElement(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.SetSize(size);
    return o;
}

// A small panel: coloured mark-up, and a button that rings a bell.
void BuildPanel(Scene& scene) {
    GameObject& root = scene.CreateObject("Interface");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>().Stretch();
    GameObject& panel = UiElement(scene, "Panel", root.transform(), Vec2(0, 0), Vec2(48, 48), Vec2(760, 300));
    auto& back = panel.AddComponent<UiImage>();
    back.color = Color(0.08f, 0.055f, 0.04f, 0.82f);
    back.SetRounded(18.0f);

    // The three rows are placed by hand within the panel's height of 300: title 22 to 92, body 100
    // to 200, button 210 to 274. A larger row has to push the later ones along.
    GameObject& title = UiElement(scene, "Title", panel.transform(), Vec2(0, 0), Vec2(32, 22), Vec2(700, 70));
    auto& titleText = title.AddComponent<UiText>("<color=#FFB347FF>Lexidelve</color>  <color=#C8B9A6FF>a word dungeon</color>");
    titleText.fontSize = 56.0f;
    GameObject& body = UiElement(scene, "Body", panel.transform(), Vec2(0, 0), Vec2(32, 100), Vec2(700, 100));
    auto& bodyText = body.AddComponent<UiText>(
        "Spell words from the <color=#7FD4FFFF>big word</color> before the lantern <color=#FF6A3DFF>burns out</color>.");
    bodyText.fontSize = 34.0f;
    bodyText.color = Color(0.9f, 0.85f, 0.78f, 1);

    GameObject& button = UiElement(scene, "BellButton", panel.transform(), Vec2(0, 0), Vec2(32, 210), Vec2(300, 64));
    auto& face = button.AddComponent<UiImage>();
    face.color = Color(0.45f, 0.28f, 0.12f, 1);
    face.SetRounded(12.0f);
    auto& bell = button.AddComponent<Button>();
    // The label is as large as the button and centred on it, so centred text sits in the middle of
    // the face. The showcase test finds it by this name.
    GameObject& label = UiElement(scene, "Label", button.transform(), Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(300, 64));
    auto& labelText = label.AddComponent<UiText>("Ring the bell");
    labelText.fontSize = 32.0f;
    labelText.align = TextAlign::Center;
    labelText.verticalAlign = TextVerticalAlign::Middle;
    labelText.color = Color(1.0f, 0.93f, 0.8f, 1);

    auto& speaker = button.AddComponent<AudioSource>();
    // Made once during the build and kept by the callback, so a click only has to play it.
    auto ting = Synth::Examples(3).at(2);  // the glass ting
    // The callback holds Refs and tests them on each click, so it does nothing for a speaker or
    // label that has been destroyed.
    Ref<AudioSource> speakerRef(speaker);
    Ref<UiText> labelRef(labelText);
    // The count lives on the heap because a lambda that isn't mutable can't change an int captured
    // by value; copies of the callback also share one count. It is raised before printing, so the
    // first click shows 1.
    auto rings = std::make_shared<int>(0);
    bell.AddOnClick([speakerRef, labelRef, ting, rings] {
        if (speakerRef) speakerRef->PlayOneShot(ting);
        if (labelRef) labelRef->text = "Rung <color=#FFB347FF>" + std::to_string(++*rings) + "</color> times";
    });
}

void BuildView(Scene& scene) {
    GameObject& eye = scene.CreateObject("Main Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 45.0f;
    camera.backgroundColor = Color(0.02f, 0.015f, 0.012f, 1);
    // The position must be set before LookAt, which aims from where the camera stands. From here
    // it looks down at about 24 degrees, at a point close to the row of plates.
    eye.transform().SetPosition(Vec3(0, 5.2f, 7.5f));
    eye.transform().LookAt(Vec3(0, 1.9f, 0));

    GameObject& look = scene.CreateObject("Look");
    auto& settings = look.AddComponent<RenderSettings>();
    settings.ambient = Color(0.2f, 0.17f, 0.15f, 1);
    settings.fog.enabled = true;
    settings.fog.color = Color(0.05f, 0.035f, 0.03f, 1);
    settings.fog.density = 0.045f;
    settings.post.postExposure = 0.7f;
    settings.post.contrast = 12.0f;
    settings.post.saturation = -12.0f;
    settings.post.vignetteIntensity = 0.38f;
    settings.post.vignetteSmoothness = 0.45f;
    settings.post.grainIntensity = 0.12f;
    // Lift and gain both keep red at 1 and lower green and then blue, which warms the picture.
    settings.post.lift = Vec4(1.0f, 0.95f, 0.9f, 0.0f);
    settings.post.gain = Vec4(1.0f, 0.97f, 0.92f, 0.05f);
}

}  // namespace

// The builders don't use each other's objects, so their order is free. Each call adds new objects
// without looking for old ones, so a second run on the same scene would double everything.
void BuildShowcaseScene(Scene& scene) {
    BuildRoom(scene);
    BuildDesk(scene);
    BuildPlates(scene);
    BuildTorch(scene);
    BuildCrate(scene);
    BuildPanel(scene);
    BuildView(scene);
}

// Hands over the builder without running it. The name must be registered before a launch asks for
// it, which is why the test passes this function to GameApp along with the options.
void RegisterShowcaseScene(SceneManager& scenes) { scenes.Register(SCENE_SHOWCASE, BuildShowcaseScene); }

}  // namespace lex
