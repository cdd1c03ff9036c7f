// What the player sees at phone and desktop window sizes: in play mode the buttons and the move
// display stand on the screen side by side and the scroll helper is wholly out of sight; in list
// mode the helper is on the screen, and the frame time readout of the development aids overlaps
// none of it; the played board's nodes stand inside the window, centred across it. Places are measured on the
// screen, through the screen camera, from the objects' box colliders and sprites.
#include "LevelStoreFolder.h"
#include "WholeGame.h"
#include "core/game/GameBoard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Gui.h"
#include "engine/render/SpriteRenderer.h"
#include "view/control/ButtonScript.h"
#include "view/control/FpsCounter.h"
#include "view/control/MoveDisplay.h"
#include "view/items/NodeView.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using View::Control::ButtonType;
using WholeGameTest::WholeGame;

// A rectangle on the screen in pixels, y up.
struct Box
{
    glm::vec2 Min{std::numeric_limits<float>::max()};
    glm::vec2 Max{std::numeric_limits<float>::lowest()};

    void Add(glm::vec2 point)
    {
        Min = glm::min(Min, point);
        Max = glm::max(Max, point);
    }
    bool Overlaps(const Box& other) const
    {
        return Min.x < other.Max.x && other.Min.x < Max.x && Min.y < other.Max.y && other.Min.y < Max.y;
    }
    bool Inside(const Box& other) const
    {
        return Min.x >= other.Min.x && Min.y >= other.Min.y && Max.x <= other.Max.x && Max.y <= other.Max.y;
    }
    friend std::ostream& operator<<(std::ostream& os, const Box& box)
    {
        return os << "(" << box.Min.x << ", " << box.Min.y << ")-(" << box.Max.x << ", " << box.Max.y << ")";
    }
};

Box ScreenBox(const WholeGame& game)
{
    const Engine::Screen& screen = game.world.Screen();
    return {{0.0f, 0.0f}, {static_cast<float>(screen.Width), static_cast<float>(screen.Height)}};
}

glm::vec2 OnScreen(const WholeGame& game, const Engine::SceneObject& object, glm::vec3 local)
{
    const glm::vec3 screen = game.world.ScreenCamera()->WorldToScreenPoint(object.TransformPoint(local));
    return {screen.x, screen.y};
}

// Where an interface object's box collider stands on the screen.
Box ColliderBox(const WholeGame& game, const Engine::SceneObject& object)
{
    const auto* collider = object.GetComponent<Engine::BoxCollider>();
    Box box;
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-0.5f, 0.5f})
            for (const float z : {-0.5f, 0.5f})
                box.Add(OnScreen(game, object, collider->Center() + glm::vec3{x, y, z} * collider->Size()));
    return box;
}

// Where the sprites of an interface object and its descendants stand on the screen.
Box SpritesBox(const WholeGame& game, const Engine::SceneObject& object)
{
    Box box;
    for (const Engine::SpriteRenderer* sprite : object.GetComponentsInChildren<Engine::SpriteRenderer>())
    {
        const glm::vec2 half = sprite->Size() * 0.5f;
        for (const float x : {-1.0f, 1.0f})
            for (const float y : {-1.0f, 1.0f})
                box.Add(OnScreen(game, sprite->Owner(), {half.x * x, half.y * y, 0.0f}));
    }
    return box;
}

// The frame time readout's text: it keeps to its label's lower left corner and runs up and to the
// right of it, about 0.55 of its size per character (DejaVu Sans) and 1.2 of it high.
Box ReadoutBox(const WholeGame& game)
{
    const Engine::GuiLabel& label = game.world.Gui().Labels().front();
    const float height = static_cast<float>(game.world.Screen().Height);
    const auto size = static_cast<float>(label.Style.FontSize);
    const float bottom = height - (label.Rect.Y + label.Rect.Height);
    const auto width = static_cast<float>(label.Text.size()) * 0.55f * size;
    return {{label.Rect.X, bottom}, {label.Rect.X + width, bottom + 1.2f * size}};
}

struct WindowCase
{
    std::string name;
    int width;
    int height;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenLayout : public testing::TestWithParam<WindowCase>
{
protected:
    Testing::LevelStoreFolder _folder;
};

TEST_P(ScreenLayout, ThePlayAndListLayoutsFitTheWindowWithoutOverlaps)
{
    const WindowCase& c = GetParam();
    WholeGame game(_folder.Path(), true, {c.width, c.height, Engine::Screen::DefaultDpi});
    game.preferences.SetInt(View::Control::RewardVideoKey, View::Control::RewardVideoWatched);
    const Box screen = ScreenBox(game);
    const Engine::SceneObject& helper = *game.shell.ScrollHelper;
    const Engine::SceneObject& display = game.shell.Scene.MoveDisplay->Owner();

    // Play mode, once the interface has slid in.
    game.Run(2.5f);
    const Box levelSelect =
        ColliderBox(game, View::Scene::FindButton(game.shell, ButtonType::LevelSelect)->Owner());
    const Box restart =
        ColliderBox(game, View::Scene::FindButton(game.shell, ButtonType::RestartLevel)->Owner());
    const Box moves = ColliderBox(game, display);
    for (const Box& part : {levelSelect, restart, moves})
        EXPECT_TRUE(part.Inside(screen)) << part << " on " << screen;
    EXPECT_FALSE(levelSelect.Overlaps(restart)) << levelSelect << " and " << restart;
    EXPECT_FALSE(moves.Overlaps(restart)) << moves << " and " << restart;
    EXPECT_FALSE(SpritesBox(game, helper).Overlaps(screen))
        << "the hint peeks in: " << SpritesBox(game, helper);

    // List mode: the hint is on the screen, the move display off it.
    game.Press(ButtonType::LevelSelect);
    game.Run(2.5f);
    ASSERT_TRUE(game.List().ScrollEnabled());
    const Box hint = SpritesBox(game, helper);
    EXPECT_TRUE(hint.Inside(screen)) << hint << " on " << screen;
    EXPECT_FALSE(ColliderBox(game, display).Overlaps(screen)) << ColliderBox(game, display);
    const Box settings =
        ColliderBox(game, View::Scene::FindButton(game.shell, ButtonType::Settings)->Owner());
    EXPECT_TRUE(settings.Inside(screen)) << settings;

    // The readout: on the screen, clear of the hint and the buttons.
    const Box readout = ReadoutBox(game);
    EXPECT_TRUE(readout.Inside(screen)) << readout << " on " << screen;
    for (const Box& part : {hint, settings, restart})
        EXPECT_FALSE(readout.Overlaps(part)) << readout << " and " << part;

    // The settings panel, slid in, fits the window between the buttons and the hint.
    game.Press(ButtonType::Settings);
    game.Run(1.0f);
    const Box panel = SpritesBox(game, *game.shell.Settings);
    EXPECT_TRUE(panel.Inside(screen)) << panel << " on " << screen;
    for (const Box& part : {hint, settings, restart})
        EXPECT_FALSE(panel.Overlaps(part)) << panel << " and " << part;
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayout,
                         testing::Values(WindowCase{"SmallPhone", 360, 800}, WindowCase{"Phone", 390, 844},
                                         WindowCase{"TallPhone", 1080, 2340},
                                         WindowCase{"DefaultWindow", 720, 1280},
                                         WindowCase{"Desktop", 1280, 720},
                                         WindowCase{"WideDesktop", 2160, 720}),
                         [](const testing::TestParamInfo<WindowCase>& param) { return param.param.name; });

} // namespace

namespace
{

struct FramingCase
{
    std::string name;
    int width;
    int height;
    int level;
    friend void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.name; }
};

class BoardFraming : public testing::TestWithParam<FramingCase>
{
protected:
    Testing::LevelStoreFolder _folder;
};

// The camera fits the board and its margin to the window exactly; the tilt moves the board to the
// side, and the camera follows it: every node stands inside the window, as far from either side.
TEST_P(BoardFraming, TheTiltedBoardsNodesStandInsideTheWindowCentred)
{
    const FramingCase& c = GetParam();
    const Engine::Screen screen{c.width, c.height, Engine::Screen::DefaultDpi};
    {
        WholeGame first(_folder.Path(), false, screen);
        Core::Game::Levels::SaveLevel(Core::Game::Levels::BuildLevel(c.level, false)->Metadata(), false);
    }
    WholeGame game(_folder.Path(), false, screen);
    ASSERT_EQ(game.List().SelectedLevel(), c.level);
    game.Run(3.5f);

    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    const auto& nodes = game.Part<View::Game::PuzzleSpawner>(c.level).NodeMap();
    ASSERT_FALSE(nodes.empty());
    for (const auto& entry : nodes)
    {
        for (const float x : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f})
                for (const float z : {-0.5f, 0.5f})
                {
                    const glm::vec3 corner = entry.second->Owner().TransformPoint({x, y, z});
                    const float seen = game.world.MainCamera()->WorldToScreenPoint(corner).x;
                    left = std::min(left, seen);
                    right = std::max(right, seen);
                }
    }
    const auto width = static_cast<float>(c.width);
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, width);
    EXPECT_NEAR(left, width - right, 2.0f) << "nodes from " << left << " to " << right;
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardFraming,
                         testing::Values(FramingCase{"PhoneHook", 390, 844, 7},
                                         FramingCase{"SmallPhoneFootbridge", 360, 800, 21},
                                         FramingCase{"DefaultWindowFirstPull", 720, 1280, 0},
                                         FramingCase{"DefaultWindowLock", 720, 1280, 31},
                                         FramingCase{"DesktopSteppingStones", 1280, 720, 12}),
                         [](const testing::TestParamInfo<FramingCase>& param) { return param.param.name; });

} // namespace
