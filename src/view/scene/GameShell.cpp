/*
 * Assembles the playable game in a world: it builds the scene, then the interface around it, and
 * fills a GameShell with pointers to the parts. Small helpers make children, sprites, texts and
 * panels, and ShellBuilder combines them into screen-anchored groups, with one Build step for each
 * group. The steps share the shell and the navigation object, so their order matters: the level
 * list comes last because it takes the ad service, the offer panel and the navigation made
 * earlier. BuildGame runs the builder once, and FindButton searches the buttons it collected.
 */
#include "view/scene/GameShell.h"

#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenAnchor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Canvas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "view/control/ButtonScript.h"
#include "view/control/FpsCounter.h"
#include "view/control/GameController.h"
#include "view/control/LocalAdService.h"
#include "view/control/MenuRotator.h"
#include "view/control/MoveDisplay.h"
#include "view/control/NavigationScript.h"
#include "view/control/ScrollView.h"
#include "view/game/CursorView.h"
#include "view/game/SwipeView.h"
#include "view/scene/MoveDisplayPanel.h"
#include "view/scene/PlayBoard.h"
#include "view/scene/SceneLook.h"
#include "view/scene/ShellLook.h"
#include "view/tween/Oscillator.h"
#include "view/tween/SimpleRotator.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace View::Scene
{
namespace
{

using namespace ShellLook;
using Control::ButtonType;
using Engine::SceneObject;

constexpr const char* GameVersion = "1.0";
constexpr const char* ScrollHint = "Swipe up or down,\ntap a level to play";
constexpr const char* Credits = "A puzzle of nodes and bridges\n\nDesign and code: the Tarvex team\n"
                                "Music and sounds made by the game\nFont: DejaVu Sans";

// The position is local to the parent, so scaling, turning or sliding a group carries its children
// along.
SceneObject& Child(SceneObject& parent, std::string name, glm::vec3 position = glm::vec3{0.0f})
{
    SceneObject& child = parent.CreateChild(std::move(name));
    child.SetLocalPosition(position);
    return child;
}

Engine::SpriteRenderer& AddSprite(SceneObject& object, Engine::Color color, glm::vec2 size)
{
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    sprite.SetColor(color);
    sprite.SetSize(size);
    return sprite;
}

// A canvas of size units with one label on it; text lines line up as the alignment says.
Engine::TextLabel& AddText(SceneObject& parent, std::string name, glm::vec3 position, glm::vec2 size,
                           std::string text, int fontSize, Engine::Color color,
                           Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter)
{
    SceneObject& holder = Child(parent, std::move(name), position);
    // Canvas and label take their size in pixels while callers think in world units. Dividing here
    // and giving the canvas the same factor cancels out, so the text box covers exactly the asked
    // size.
    const glm::vec2 pixels = size / UnitsPerPixel;
    auto& canvas = holder.AddComponent<Engine::Canvas>();
    canvas.SetSize(pixels);
    canvas.SetUnitsPerPixel(UnitsPerPixel);
    auto& label = holder.AddComponent<Engine::TextLabel>(std::move(text));
    label.SetSize(pixels);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

// A panel: a sprite with a lighter frame behind it, its face at the object's plane.
void AddPanel(SceneObject& parent, glm::vec2 size, Engine::Color color = PanelColor)
{
    // Smaller z is nearer the viewer: the frame lies at 0.06, the face at 0.03, and callers put
    // texts at -0.02, so the three flat layers do not fall into one plane. The frame is larger by
    // PanelFrame on each side, hence twice that in each dimension.
    SceneObject& frame = Child(parent, "Frame", {0.0f, 0.0f, 0.06f});
    AddSprite(frame, PanelFrameColor, size + glm::vec2(2.0f * PanelFrame));
    SceneObject& face = Child(parent, "Face", {0.0f, 0.0f, 0.03f});
    AddSprite(face, color, size);
}

// A button takes two of these, one for its primary and one for its secondary look. TextColor comes
// last because it has a default, so most callers give just three values.
struct ButtonFace
{
    Engine::Color Color;
    std::string Text;
    int FontSize;
    Engine::Color TextColor = ButtonTextColor;
};

// One look of a button: its rounded box and the text on its face.
SceneObject& AddLook(SceneObject& button, std::string name, glm::vec3 size, const ButtonFace& look)
{
    SceneObject& shape = Child(button, std::move(name));
    SceneObject& body = Child(shape, "Body");
    // The scale goes on the body alone. On the shape it would also stretch the label, which is a
    // sibling of the body for that reason.
    body.SetLocalScale(size);
    body.AddComponent<Engine::MeshRenderer>("RoundedCube").Material().SetColor(look.Color);
    // Half the depth reaches the front of the box, and the extra 0.02 lifts the text off the
    // surface so that the box does not cover it.
    AddText(shape, "Label", {0.0f, 0.0f, -size.z * 0.5f - 0.02f}, size, look.Text, look.FontSize,
            look.TextColor);
    return shape;
}

// Does the work of BuildGame and lives for a single Build call. It keeps references to the world,
// the setup and the shell, so these must outlive it; it owns none of the objects it makes.
class ShellBuilder
{
public:
    ShellBuilder(Engine::World& world, const ShellSetup& setup, GameShell& shell)
        : _world(world), _setup(setup), _shell(shell)
    {
    }

    // BuildScene runs first since it throws without a preference store, before the builder has
    // added anything, and since later steps use its camera, move display and templates. BuildAds,
    // BuildNavigation and BuildOffer must precede BuildLevelList, which would otherwise pass on
    // null pointers or dereference a null _navigation. BuildScene woke its own objects; the
    // AwakePending at the end is for those added here, once their fields are filled.
    void Build()
    {
        _shell.Scene = BuildScene(_world, _setup.Scene);
        SetUpScreenCamera();
        BuildAds();
        _world.CreateObject("Game Controller").AddComponent<Control::GameController>();
        BuildDecorations();
        BuildNavigation();
        BuildSettings();
        BuildOffer();
        if (_setup.Dev)
            BuildDevAids();
        BuildLevelList();
        _world.AwakePending();
    }

private:
    // Makes a top-level interface object that ScreenAnchor places. A smaller distance stands
    // nearer the viewer: the offer at 7 covers the settings at 8.5, and these cover what keeps the
    // default of 10.
    SceneObject& ScreenRoot(std::string name, glm::vec2 anchor, glm::vec2 offset, float distance = 10.0f)
    {
        SceneObject& root = _world.CreateObject(std::move(name));
        root.SetLayer(Engine::Layer::Screen);
        root.AddComponent<Engine::ScreenAnchor>(anchor, offset, distance);
        return root;
    }

    // A button of this type with a box collider and two looks; toggles with a preference key start
    // with the look that the stored value selects.
    Control::ButtonScript& AddButton(SceneObject& parent, std::string name, ButtonType type,
                                     glm::vec3 position, glm::vec2 size, const ButtonFace& primary,
                                     const ButtonFace& secondary, std::string prefsKey = {},
                                     float depth = ButtonDepth)
    {
        SceneObject& object = Child(parent, std::move(name), position);
        object.SetTag("Button");
        // One box serves the collider and both looks, so the area that takes a press matches what
        // is seen, whichever look is showing.
        const glm::vec3 box{size, depth};
        object.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, box);
        auto& button = object.AddComponent<Control::ButtonScript>(_setup.Scene.Preferences);
        button.ButtonType = type;
        button.ButtonShapePrimary = &AddLook(object, "Primary", box, primary);
        button.ButtonShapeSecondary = &AddLook(object, "Secondary", box, secondary);
        // Both looks fill the same space, so one has to start hidden. The button gets pointers to
        // both and can swap them later.
        button.ButtonShapeSecondary->SetActive(false);
        button.prefsKey = std::move(prefsKey);
        // Buttons are gathered in build order, and FindButton relies on this list; a button made
        // without AddButton would not be found there.
        _shell.Buttons.push_back(&button);
        return button;
    }

    // Passes the same look twice and no preference key, so a swap of looks changes nothing on
    // screen and no stored value is tied to the button.
    Control::ButtonScript& AddIconButton(SceneObject& parent, std::string name, ButtonType type,
                                         glm::vec3 position, std::string icon, float depth = ButtonDepth)
    {
        const ButtonFace look{ButtonColor, std::move(icon), IconFontSize};
        return AddButton(parent, std::move(name), type, position, glm::vec2(ButtonSide), look, look, {},
                         depth);
    }

    // The scene's screen camera, set to the interface's scale.
    void SetUpScreenCamera()
    {
        _shell.ScreenCamera = _shell.Scene.ScreenCamera;
        // CreateScreenCamera has given this camera MoveLook::ScreenHalfHeight. Changing it
        // rescales everything on the screen layer, which PlaceMoveDisplay makes up for on the move
        // display.
        _shell.ScreenCamera->SetOrthographicSize(ScreenHalfHeight);
    }

    void BuildAds()
    {
        SceneObject& object = _world.CreateObject("Ad Service");
        _shell.Ads = &object.AddComponent<Control::LocalAdService>();
    }

    // Faint shapes far behind the boards: they turn into place once and then sway slowly.
    void BuildDecorations()
    {
        // Start and End are Euler angles in degrees and Sway is the direction handed to the
        // oscillator. Light picks between the two decoration colours. The z of Position is added
        // to DecorationDepth, so 0 means exactly that depth.
        struct Shape
        {
            glm::vec3 Position;
            float Size;
            glm::vec3 Start;
            glm::vec3 End;
            glm::vec3 Sway;
            float SwayTime;
            bool Light;
        };
        constexpr std::array<Shape, 5> shapes{{
            {{-3.6f, 7.0f, 0.0f},
             3.0f,
             {0.0f, 0.0f, 35.0f},
             {0.0f, 0.0f, 20.0f},
             {0.0f, 0.5f, 0.0f},
             7.0f,
             false},
            {{4.2f, 2.5f, 0.0f},
             2.4f,
             {20.0f, 0.0f, -25.0f},
             {10.0f, 0.0f, 40.0f},
             {-0.4f, 0.3f, 0.0f},
             9.0f,
             true},
            {{-4.0f, -3.5f, 0.0f},
             3.4f,
             {0.0f, 15.0f, 10.0f},
             {0.0f, 0.0f, 55.0f},
             {0.4f, 0.0f, 0.0f},
             8.0f,
             true},
            {{3.4f, -8.5f, 0.0f},
             2.2f,
             {0.0f, 0.0f, -40.0f},
             {0.0f, 0.0f, 10.0f},
             {0.0f, -0.4f, 0.0f},
             6.5f,
             false},
            {{0.5f, 12.5f, 0.0f},
             2.8f,
             {0.0f, 0.0f, 20.0f},
             {0.0f, 0.0f, -15.0f},
             {0.3f, 0.0f, 0.0f},
             10.0f,
             false},
        }};
        int index = 0;
        for (const Shape& shape : shapes)
        {
            // The index is raised before use, so names run from "Decoration 1" to "Decoration 5",
            // and the delay below already sees 1 for the first shape.
            SceneObject& object = _world.CreateObject("Decoration " + std::to_string(++index));
            object.SetLocalPosition(shape.Position + glm::vec3{0.0f, 0.0f, DecorationDepth});
            object.SetLocalScale({shape.Size, shape.Size, shape.Size * 0.3f});
            // The final pose is set at once, so that with DecorativeMotion off, when no rotator is
            // added, the shape already stands as it would after its turn.
            object.SetLocalEulerAngles(shape.End);
            object.AddComponent<Engine::MeshRenderer>("RoundedCube")
                .Material()
                .SetColor(shape.Light ? DecorationLightColor : DecorationColor);
            if (_setup.DecorativeMotion)
            {
                auto& rotator = object.AddComponent<Tween::SimpleRotator>();
                // Staggers the turns so the shapes do not move in step: the first waits 0.5 + 0.4
                // = 0.9, the second 1.3, and the fifth 2.5.
                rotator.Delay = 0.5f + 0.4f * static_cast<float>(index);
                rotator.Time = 6.0f;
                rotator.StartRotation = shape.Start;
                rotator.EndRotation = shape.End;
                auto& oscillator = object.AddComponent<Tween::Oscillator>();
                oscillator.MoveTime = shape.SwayTime;
                oscillator.MoveDirection = shape.Sway;
            }
            _shell.Decorations.push_back(&object);
        }
    }

    // The navigation: the menu and the restart button at the upper right, the move display at the
    // upper left, the scroll helper near the bottom.
    void BuildNavigation()
    {
        // Kept in a member because PlaceMoveDisplay hangs the move display under it and
        // BuildLevelList adds the NavigationScript to it. Its children each have an anchor of
        // their own for their part of the screen.
        _navigation = &_world.CreateObject("Navigation");
        _navigation->SetTag("Navigation");
        _navigation->SetLayer(Engine::Layer::Screen);

        SceneObject& corner = Child(*_navigation, "Top Right");
        // Offsets count from the anchor point with x to the right and y up, so both insets are
        // negated to move inward from the upper right corner.
        corner.AddComponent<Engine::ScreenAnchor>(Engine::ScreenAnchor::UpperRight,
                                                  glm::vec2{-CornerInset.x, -CornerInset.y});
        // The tilt has an object to itself above Menu. MenuRotator sits on Menu, so turning the
        // menu does not overwrite the lean.
        SceneObject& lean = Child(corner, "Lean");
        lean.SetLocalEulerAngles({-ButtonLean, 0.0f, 0.0f});

        SceneObject& menu = Child(lean, "Menu");
        // Two halves back to back, as thick together as one button.
        const float half = ButtonDepth * 0.5f;
        // The centre lies a quarter of ButtonDepth in front of the menu's middle and the box is
        // half of ButtonDepth thick, so the front face fills the space from -half to 0. The back
        // face fills 0 to half, and the two meet without overlapping.
        auto& front = AddIconButton(menu, "Level Select", ButtonType::LevelSelect, {0.0f, 0.0f, -half * 0.5f},
                                    "\u2630", half);
        auto& back =
            AddIconButton(menu, "Settings", ButtonType::Settings, {0.0f, 0.0f, half * 0.5f}, "\u2699", half);
        // A label sits on the local -z side of its button. The half turn about x points this one
        // away from the viewer, and a further half turn of the menu about x shows it upright
        // rather than upside down.
        back.Owner().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
        _shell.Menu = &menu.AddComponent<Control::MenuRotator>();
        _shell.Menu->TopButton = &front;
        _shell.Menu->BottomButton = &back;
        // Restart rides on the front face beside level select: list mode, which shows the back face,
        // has no level to restart, and shows it greyed there.
        const glm::vec3 restart{-(ButtonSide + ButtonGap), 0.0f, -half * 0.5f};
        AddIconButton(menu, "Restart", ButtonType::RestartLevel, restart, "\u21bb", half);
        // It shares the x of the restart button because a turn about x leaves x unchanged, so the
        // icon stays in place when the menu flips. It is made with AddLook alone, without collider
        // or ButtonScript, and so is a picture and not a button.
        SceneObject& greyed = Child(menu, "Restart Greyed", {restart.x, 0.0f, half * 0.5f});
        greyed.SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
        AddLook(greyed, "Look", {ButtonSide, ButtonSide, half},
                {ButtonOffColor, "\u21bb", IconFontSize, DimTextColor});

        PlaceMoveDisplay();

        // The helper stands under a holder stretched along x (and shrunk back itself), so that the
        // navigation's slide takes it fully off the screen, also off a wide desktop window.
        SceneObject& bottom = Child(*_navigation, "Bottom");
        bottom.AddComponent<Engine::ScreenAnchor>(Engine::ScreenAnchor::Bottom, glm::vec2{0.0f, HelperRise});
        bottom.SetLocalScale({HelperSlideStretch, 1.0f, 1.0f});
        SceneObject& helper = Child(bottom, "Scroll Helper");
        helper.SetTag("ScrollHelper");
        SceneObject& look = Child(helper, "Look");
        // The inverse of the holder's stretch: HelperSlideStretch times its reciprocal is 1, so
        // panel and text keep their proportions. Helper itself stays unscaled in between, and a
        // local move of it along x is multiplied by the stretch.
        look.SetLocalScale({1.0f / HelperSlideStretch, 1.0f, 1.0f});
        AddPanel(look, HelperSize);
        AddText(look, "Hint", {0.0f, 0.0f, -0.02f}, HelperSize, ScrollHint, 30, TextColor);
        _shell.ScrollHelper = &helper;
    }

    // The scene's move display, moved under the navigation to the upper left corner and scaled to
    // the interface.
    void PlaceMoveDisplay()
    {
        SceneObject& display = _shell.Scene.MoveDisplay->Owner();
        SceneObject* holder = display.Parent();
        // The anchor is on the display's parent, not on the display. If either parent or anchor is
        // absent, the method returns and the display stays where CreateMoveDisplay put it.
        auto* anchor = holder == nullptr ? nullptr : holder->GetComponent<Engine::ScreenAnchor>();
        if (anchor == nullptr)
            return;
        holder->SetParent(_navigation, false);
        // The display was laid out for a view of MoveLook::ScreenHalfHeight. Scaling by the ratio
        // of the two heights keeps its share of the window: were the view twice as high, the
        // factor would be 2.
        holder->SetLocalScale(glm::vec3{ScreenHalfHeight / MoveLook::ScreenHalfHeight});
        anchor->SetAnchor(Engine::ScreenAnchor::UpperLeft);
        anchor->SetOffset(MoveDisplayOffset);
    }

    // The level list, made last: when it wakes, everything it looks up by tag is there.
    void BuildLevelList()
    {
        SceneObject& list = _world.CreateObject("Level List");
        list.SetTag(std::string(Control::ScrollView::Tag));
        // The store can be dereferenced here because BuildScene has already thrown if it was null.
        // The ad service and the analytics go in as pointers, and the analytics may be null.
        auto& view =
            list.AddComponent<Control::ScrollView>(*_setup.Scene.Preferences, _shell.Ads, _setup.Analytics);
        view.PuzzleGameTemplate = MakePlayBoard(_shell.Scene.Templates);
        view.gameId = _setup.AdGameId;
        // The panel must exist by now: were BuildOffer moved after this step, the list would get a
        // null pointer.
        view.SetSeeTips(_shell.Offer);
        _shell.List = &view;
        _shell.Navigation = &_navigation->AddComponent<Control::NavigationScript>();
    }

    void BuildSettings()
    {
        // In front of the scroll helper, behind the offer panel.
        SceneObject& centre =
            ScreenRoot("Settings Anchor", Engine::ScreenAnchor::Centre, {0.0f, -SettingsDrop}, 8.5f);
        // The anchor object holds the place on the screen and the panel carries the sideways
        // offset, so the panel can slide to and from SettingsHiddenX without working against its
        // ScreenAnchor.
        SceneObject& panel = Child(centre, "Settings Panel", {SettingsHiddenX, 0.0f, 0.0f});
        panel.SetTag("Settings");
        AddPanel(panel, SettingsSize);
        // Places on the panel are measured from its centre, so top and left are half sizes. Rows
        // count down from top, and the version line counts up from -top.
        const float top = SettingsSize.y * 0.5f;
        const float left = -SettingsSize.x * 0.5f + SettingsInset;
        AddText(panel, "Title", {0.0f, top - 0.65f, -0.02f}, {SettingsSize.x, 0.8f}, "Settings", 48,
                TextColor);

        // A row: the switch's name at the left, as wide as a translated name may need ("Effets
        // sonores"), its toggle at the right.
        const glm::vec2 toggle{1.3f, 0.85f};
        const ButtonFace on{ButtonColor, "On", WordFontSize};
        const ButtonFace off{ButtonOffColor, "Off", WordFontSize};
        const float toggleX = SettingsSize.x * 0.5f - SettingsInset - toggle.x * 0.5f;
        // What remains of the row after both insets, the toggle and a gap of 0.2. The label ends
        // 1.5 short of the right inset and the toggle starts 1.3 short of it, so a long name stops
        // before the toggle at any panel width.
        const float labelWidth = SettingsSize.x - 2.0f * SettingsInset - toggle.x - 0.2f;
        // Captures by reference, which is fine because it is called just below, while the locals
        // live. The tag also names the label's object, and the key is the preference that its
        // toggle is tied to.
        const auto row = [&](float y, const char* tag, const char* text, ButtonType type, const char* key)
        {
            Engine::TextLabel& label =
                AddText(panel, std::string(tag), {left + labelWidth * 0.5f, y, -0.02f}, {labelWidth, 0.8f},
                        text, 34, TextColor, Engine::TextAlignment::MiddleLeft);
            label.Owner().SetTag(tag);
            // Half the button's depth forward, so the box spans from -ButtonDepth to 0 and its
            // back rests on the panel's plane instead of sinking into the face.
            AddButton(panel, std::string(text) + " Toggle", type, {toggleX, y, -ButtonDepth * 0.5f}, toggle,
                      on, off, key);
        };
        row(top - 1.75f, "MusicToggleText", "Music", ButtonType::MusicToggle, "music.status");
        row(top - 2.85f, "SfxToggleText", "Sound", ButtonType::SfxToggle, "sfx.status");

        AddText(panel, "CreditText", {0.0f, -1.0f, -0.02f}, {SettingsSize.x - 0.6f, 2.6f}, Credits, 24,
                DimTextColor)
            .Owner()
            .SetTag("CreditText");
        const float versionY = -top + 0.6f;
        // The word is aligned right in a box that ends at -1.25 + 1.3 = 0.05, and the number is
        // aligned left in one that starts at 0.6 - 0.45 = 0.15. The two read as one line with a
        // gap of 0.1, whatever the length of the word.
        AddText(panel, "VersionText", {-1.25f, versionY, -0.02f}, {2.6f, 0.6f}, "Version", 26, DimTextColor,
                Engine::TextAlignment::MiddleRight)
            .Owner()
            .SetTag("VersionText");
        AddText(panel, "Version Number", {0.6f, versionY, -0.02f}, {0.9f, 0.6f}, GameVersion, 26,
                DimTextColor, Engine::TextAlignment::MiddleLeft);
        _shell.Settings = &panel;
    }

    // The offer of the level list: a shade over the whole window that takes every press, a card
    // with the offer and its two buttons. It stands in front of the rest of the interface.
    void BuildOffer()
    {
        SceneObject& offer = ScreenRoot("Offer Panel", Engine::ScreenAnchor::Centre, {0.0f, 0.0f}, 7.0f);
        // At z 0.4 the shade lies behind the card, whose rearmost layer is at 0.06, and its
        // collider has no thickness. The colliders of the two buttons therefore stand in front of
        // it.
        SceneObject& shade = Child(offer, "Shade", {0.0f, 0.0f, 0.4f});
        AddSprite(shade, ShadeColor, {60.0f, 60.0f});
        shade.AddComponent<Engine::BoxCollider>(glm::vec3{0.0f}, glm::vec3{60.0f, 60.0f, 0.0f});
        SceneObject& card = Child(offer, "Card");
        AddPanel(card, OfferSize);
        const float top = OfferSize.y * 0.5f;
        AddText(card, "Title", {0.0f, top - 0.7f, -0.02f}, {OfferSize.x, 0.8f}, "Unlock the level list", 40,
                TextColor);
        AddText(card, "Text", {0.0f, 0.35f, -0.02f}, {OfferSize.x - 0.4f, 1.6f},
                "Watch one short video to browse\nall levels and pick any of them,\nfor good.", 26,
                DimTextColor);
        const float y = -top + 0.9f;
        // Half a button plus 0.2 to either side of the middle leaves 0.4 between the two buttons.
        const float x = OfferButtonSize.x * 0.5f + 0.2f;
        const ButtonFace watch{ButtonColor, "Watch", WordFontSize};
        const ButtonFace decline{ButtonOffColor, "Not now", WordFontSize};
        AddButton(card, "See Ok", ButtonType::SeeOk, {-x, y, -ButtonDepth * 0.5f}, OfferButtonSize, watch,
                  watch);
        AddButton(card, "See No", ButtonType::SeeNo, {x, y, -ButtonDepth * 0.5f}, OfferButtonSize, decline,
                  decline);
        _shell.Offer = &offer;
    }

    void BuildDevAids()
    {
        // The readout stands in the lower left corner, under the scroll helper and clear of the
        // buttons and the move display.
        auto& fps = _world.CreateObject("Fps Counter").AddComponent<Control::FpsCounter>();
        fps.LowerLeftInset = FpsInset;
        fps.TextColor = DimTextColor;
        auto& cursor = _world.CreateObject("Cursor").AddComponent<Game::CursorView>();
        cursor.CursorTexture = Engine::Texture{"Cursor", 0, 0};
        cursor.CursorTextureHot = Engine::Texture{"CursorHot", 0, 0};
        auto& swipe = _world.CreateObject("Swipe").AddComponent<Game::SwipeView>();
        // The lambda captures nothing, so the template does not depend on the builder, which is
        // gone once BuildGame returns.
        swipe.Particles = Engine::Template("Swipe Particles",
                                           [](SceneObject& particles)
                                           {
                                               auto& emitter =
                                                   particles.AddComponent<Engine::ParticleEmitter>();
                                               // At 60 particles a second, each living 0.5 seconds,
                                               // about 30 are alive at once while the emitter runs.
                                               emitter.SetRatePerSecond(60.0f);
                                               emitter.SetLifetime(0.5f);
                                               emitter.SetStartSize(0.25f);
                                               emitter.SetStartSpeed(0.6f);
                                               emitter.SetStartColor(ButtonTextColor);
                                           });
    }

    Engine::World& _world;
    const ShellSetup& _setup;
    GameShell& _shell;
    // Null until BuildNavigation runs; PlaceMoveDisplay and BuildLevelList use it without a check.
    SceneObject* _navigation = nullptr;
};

} // namespace

// The shell is filled in place by a temporary builder and returned by value. This works because it
// refers to world objects by pointer, and those do not move with it; the pointers are valid as
// long as the objects are.
GameShell BuildGame(Engine::World& world, const ShellSetup& setup)
{
    GameShell shell;
    ShellBuilder(world, setup, shell).Build();
    return shell;
}

// Compares the type stored on each button, so the result does not depend on build order. With two
// buttons of one type the first one built would win; the shell makes one of each type it uses.
Control::ButtonScript* FindButton(const GameShell& shell, Control::ButtonType type)
{
    const auto found =
        std::find_if(shell.Buttons.begin(), shell.Buttons.end(),
                     [type](const Control::ButtonScript* button) { return button->ButtonType == type; });
    return found == shell.Buttons.end() ? nullptr : *found;
}

} // namespace View::Scene
