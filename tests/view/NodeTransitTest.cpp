/*
 * Plays the motions of a board's nodes (waves in and out, quarter turns, shakes, tilts, pushes and
 * the win spin) frame by frame and checks where the parts end up, how opaque they are and when
 * they are heard. The fixture sets up a world with definitions, audio and a board; a test adds
 * nodes, starts a motion through NodeTransit, then lets time pass with Run or Step. Both advance
 * the world and _elapsed together, so an expected moment is a sum on _elapsed that can be compared
 * with completion counts, positions and the start times kept by the silent backend. Advancing the
 * world in another way would break those comparisons.
 */
#include "view/tween/NodeTransit.h"

#include "VectorExpect.h"
#include "core/data/Direction.h"
#include "engine/World.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenSystem.h"
#include "view/control/GameAudio.h"
#include "view/control/GameBoardAudio.h"
#include "view/control/GameDef.h"
#include "view/tween/Colorizer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Core::Data::Direction;
using View::Control::GameDef;
using View::Tween::Colorizer;
using View::Tween::NodeTransit;

// Fine frames, so that start times a few milliseconds apart can be told apart.
constexpr float TransitFrame = 1.0f / 512.0f;
// A power of two, so adding it up frame after frame in _elapsed brings no rounding error.
constexpr double FrameD = 1.0 / 512.0;

// Positions match to a hundred-thousandth unless a test says otherwise.
constexpr float Fine = 1e-5f;
using Testing::ExpectNear;

// The same rotation (q and -q turn alike).
void ExpectSameRotation(glm::quat actual, const glm::quat& expected, float tolerance = 1e-5f)
{
    if (glm::dot(actual, expected) < 0.0f)
        actual = -actual;
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The axis must have length one, as angleAxis does not normalise it. In a product of turns the
// rightmost one is applied first.
glm::quat Turn(float degrees, glm::vec3 axis)
{
    return glm::angleAxis(glm::radians(degrees), axis);
}

// The signed angle in degrees of a rotation that turns about axis only.
float AngleAbout(const glm::quat& rotation, glm::vec3 axis)
{
    // For a unit quaternion w is the cosine of half the angle, and the vector part along the axis
    // is its sine. A turn of 30 degrees gives atan2(0.259, 0.966) = 15 degrees, doubled to 30;
    // turning the other way gives -30. The sign of the quaternion matters here: the negated one
    // would read -330.
    return glm::degrees(
        2.0f * std::atan2(glm::dot(glm::vec3(rotation.x, rotation.y, rotation.z), axis), rotation.w));
}

// Plain pointers into the test's world, which must outlive them. The mark is a child of the rotor
// and the rotor a child of the object, so a turn of the rotor carries the mark along while the
// object stays as it is.
struct Node
{
    Engine::SceneObject* object = nullptr;
    Engine::SceneObject* rotor = nullptr;
    Engine::SceneObject* mark = nullptr;
    NodeTransit* transit = nullptr;
    Colorizer* colors = nullptr;
};

// A board object with its audio forwarder in a scene with the game's audio on a silent backend,
// and nodes made like the node template: the node, its rotor (the coloured, turning part) and the
// rotor's mark, hidden until the node is shown.
class NodeTransitTest : public ::testing::Test
{
protected:
    NodeTransitTest()
    {
        _world.CreateObject("Definitions").AddComponent<GameDef>();
        Engine::SceneObject& audio = _world.CreateObject("Audio");
        audio.SetTag(std::string(View::Control::GameAudio::Tag));
        std::vector<Engine::AudioClip> effects;
        for (const char* name : {"GameStart", "WinBoard", "NodeEnter", "NodeLeave"})
            effects.emplace_back(name, 1.0f);
        // Fills the list up to the full clip count with default clips, so the four named ones are
        // followed by unnamed entries that StartsOf never matches in these tests.
        effects.resize(View::Control::GameClipCount);
        audio.AddComponent<View::Control::GameAudio>(_preferences, std::vector<Engine::AudioClip>{}, effects);
        _board.AddComponent<View::Control::GameBoardAudio>();
        // The board is turned and halved so that local and world measures differ: one world unit
        // is two local ones. A motion that mixed up the two would miss its expected place.
        _board.SetLocalRotation(Turn(24.0f, {1, 0, 0}) * Turn(12.0f, {0, 1, 0}));
        _board.SetLocalScale(glm::vec3(0.5f));
    }

    // Runs before the members are destroyed. Removing a folder that was never created is not an
    // error.
    ~NodeTransitTest() override { fs::remove_all(_folder); }

    Node MakeNode(glm::vec3 position)
    {
        Node node;
        node.object = &_world.CreateObject("Node", &_board);
        node.object->SetLocalPosition(position);
        node.transit = &node.object->AddComponent<NodeTransit>();
        node.rotor = &node.object->CreateChild("Rotor");
        node.rotor->AddComponent<Engine::MeshRenderer>("RoundedCube");
        node.colors = &node.rotor->AddComponent<Colorizer>();
        node.mark = &node.rotor->CreateChild("Mark");
        node.mark->AddComponent<Engine::MeshRenderer>("Quad");
        node.mark->SetActive(false);
        // Components awake only once the hierarchy is complete and the mark is hidden. The colour
        // is then set before Init is called.
        _world.AwakePending();
        node.colors->SetPrimaryColor(Def().NodeColor);
        node.transit->Init();
        return node;
    }

    // Rounds to whole frames, so short spans are not exact: 0.8 s is 409.6 frames and runs 410,
    // while 0.03 s is 15.36 frames and runs 15.
    void Run(float seconds)
    {
        for (long frames = std::lround(seconds / TransitFrame); frames > 0; --frames)
            Step();
    }

    void Step()
    {
        _world.Advance(TransitFrame);
        _elapsed += FrameD;
    }

    // When the backend started the clip, oldest first.
    std::vector<double> StartsOf(const std::string& clip) const
    {
        std::vector<double> times;
        for (const Engine::AudioEvent& event : _backend.Starts())
        {
            if (event.Clip == clip)
                times.push_back(event.Time);
        }
        return times;
    }

    const GameDef& Def() const { return GameDef::Get(_world); }

    // The process id and the test's name keep runs at the same time apart. It is declared before
    // _preferences, which is built from it.
    fs::path _folder =
        fs::temp_directory_path() / ("tarvex-transit-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine::SilentAudioBackend _backend;
    Engine::PreferenceStore _preferences{_folder};
    // Declared after the backend and the preferences, which are handed to its parts. Members are
    // destroyed in reverse order, so the world goes first and those two are still there while it
    // does.
    Engine::World _world;
    // Sound before tweens, as in the game: a sound asked for by a tween is timed from this frame.
    Engine::AudioPlayer& _player = _world.AddSystem<Engine::AudioPlayer>(_backend);
    Engine::TweenSystem& _tweens = Engine::TweenSystem::Of(_world);
    Engine::SceneObject& _board = _world.CreateObject("PuzzleGame (0)");
    double _elapsed = 0.0;
};

// --- The waves ------------------------------------------------------------------------------

struct WaveCase
{
    const char* Name;
    // A factor on the length of the move, not a rate: 0.4 makes the flight take 0.4 of WaveInTime,
    // so a smaller number is faster.
    float AnimationSpeed;
    // Scales only the wait of 1.25 s that the nodes share; at 0 the first node leaves at once, but
    // the spread between nodes stays.
    float DelayScale;
};

class AppearWaveTest : public NodeTransitTest, public ::testing::WithParamInterface<WaveCase>
{
};

TEST_P(AppearWaveTest, NodeKOfNStartsAtItsShareOfTheSpreadAndIsHeardThen)
{
    const WaveCase& wave = GetParam();
    constexpr int Count = 5;
    std::vector<Node> nodes;
    std::vector<glm::vec3> homes;
    std::vector<double> starts;
    std::vector<int> completions(Count, 0);
    nodes.reserve(Count);
    for (int k = 0; k < Count; ++k)
        nodes.push_back(MakeNode({static_cast<float>(k) * 2.0f, 1.0f, 0.0f}));
    Run(0.25f); // the scene runs for a while before the board is shown
    const double shown = _elapsed;
    for (int k = 0; k < Count; ++k)
    {
        // Home is read before WaveIn, which moves the node away at once. The local place is kept
        // for the end of the flight, the world place for the throw.
        homes.push_back(nodes[static_cast<std::size_t>(k)].object->LocalPosition());
        const glm::vec3 homeWorld = nodes[static_cast<std::size_t>(k)].object->Position();
        nodes[static_cast<std::size_t>(k)].transit->WaveIn(
            k, Count, [&completions, k] { ++completions[static_cast<std::size_t>(k)]; }, wave.AnimationSpeed,
            wave.DelayScale);
        // Thrown back along its own depth axis, in world units, and transparent.
        const Node& node = nodes[static_cast<std::size_t>(k)];
        ExpectNear(node.object->Position() - homeWorld, node.object->Forward() * Def().WaveInTravel, 1e-4f);
        EXPECT_EQ(node.rotor->Renderer()->Material().Color().a, 0.0f);
        // Node k waits k/5 of the 0.1 s spread on top of the shared delay. The last of five
        // therefore starts at 0.08 s, not 0.1 s: 1.33 s after the call with a delay scale of 1,
        // and 0.08 s with 0.
        starts.push_back(shown +
                         static_cast<double>(1.25f * wave.DelayScale + 0.1f * static_cast<float>(k) / 5.0f));
    }
    std::vector<glm::vec3> thrown;
    thrown.reserve(nodes.size());
    for (const Node& node : nodes)
        thrown.push_back(node.object->LocalPosition());

    // The loop below has to wait for the longer of move and fade, counted from the last node's
    // start. With a factor of 0.4 the move is over well before the fade, and stopping at its end
    // would catch the alpha half way.
    const double duration = static_cast<double>(Def().WaveInTime * wave.AnimationSpeed);
    // The fade-in lasts WaveInTime whatever the speed.
    while (_elapsed < starts.back() + std::max(duration, static_cast<double>(Def().WaveInTime)) + 0.1)
    {
        Step();
        for (std::size_t k = 0; k < nodes.size(); ++k)
        {
            // Until a frame before its start a node must stay exactly where it was thrown, hence
            // the comparison without tolerance. The frame of slack covers a start that falls
            // between two frames.
            if (_elapsed < starts[k] - FrameD)
            {
                EXPECT_EQ(nodes[k].object->LocalPosition(), thrown[k]) << "node " << k << " left early";
            }
            if (_elapsed < starts[k] + duration - FrameD)
            {
                EXPECT_EQ(completions[k], 0) << "node " << k;
            }
        }
    }

    // The starts are 0.02 s apart, about ten frames, so the sounds come in node order and heard[k]
    // belongs to node k.
    const std::vector<double> heard = StartsOf("NodeEnter");
    ASSERT_EQ(heard.size(), nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k)
    {
        // The sound comes WaveInAudioDelay after the move starts, in the first frame at that time.
        EXPECT_GE(heard[k], starts[k] + 0.1 - 1e-4) << "node " << k;
        // Two frames of slack for the first frame at or after the due time, plus a little for
        // float rounding.
        EXPECT_LE(heard[k], starts[k] + 0.1 + 2.0 * FrameD + 1e-4) << "node " << k;
        EXPECT_EQ(completions[k], 1);
        ExpectNear(nodes[k].object->LocalPosition(), homes[k], 1e-6f);
        EXPECT_FLOAT_EQ(nodes[k].rotor->Renderer()->Material().Color().a, 1.0f);
        EXPECT_TRUE(nodes[k].mark->ActiveSelf());
        // Showing the node switches its mark on and moves it from the rotor's centre to z = -0.5;
        // the wave out takes both back.
        ExpectNear(nodes[k].mark->LocalPosition(), {0.0f, 0.0f, -0.5f}, Fine);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, AppearWaveTest,
                         ::testing::Values(WaveCase{"PlayedBoard", 1.0f, 1.0f},
                                           WaveCase{"ListPreview", 0.4f, 0.0f}),
                         [](const ::testing::TestParamInfo<WaveCase>& param) { return param.param.Name; });

TEST_F(NodeTransitTest, DisappearWaveSpreadsOverItsShareAndPlaysTheLeaveSoundOnlyWhenAsked)
{
    constexpr int Count = 5;
    std::vector<Node> nodes;
    nodes.reserve(Count);
    for (int k = 0; k < Count; ++k)
        nodes.push_back(MakeNode({0.0f, static_cast<float>(k) * 2.0f, 0.0f}));
    for (std::size_t k = 0; k < nodes.size(); ++k)
        nodes[k].transit->WaveIn(static_cast<int>(k), Count);
    // The wave in must be over before the targets are read, since they are measured from where
    // each node then stands.
    Run(2.5f);
    _backend.Clear();

    std::vector<int> completions(Count, 0);
    std::vector<double> starts;
    std::vector<glm::vec3> targets;
    const double removed = _elapsed;
    for (int k = 0; k < Count; ++k)
    {
        Node& node = nodes[static_cast<std::size_t>(k)];
        // The way out is 10 units in the board's frame, unlike the throw of the wave in, which is
        // measured in world units. On this half-size board it is 5 world units.
        targets.push_back(node.object->LocalPosition() + glm::vec3(0.0f, 0.0f, 10.0f));
        node.transit->WaveOut(
            k, Count, 1.0f, 1.0f, [&completions, k] { ++completions[static_cast<std::size_t>(k)]; },
            k % 2 == 0);
        // The spread is 0.05 s here with no shared delay: nodes 0 to 4 start at 0, 0.01, 0.02,
        // 0.03 and 0.04 s.
        starts.push_back(removed + static_cast<double>(0.05f * static_cast<float>(k) / 5.0f));
    }
    Run(1.0f);

    const std::vector<double> heard = StartsOf("NodeLeave");
    // Only nodes 0, 2 and 4 asked for the sound, so sound i belongs to node 2i.
    ASSERT_EQ(heard.size(), 3u);
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        const double start = starts[i * 2];
        // The leave sound comes with the start of the move, without the 0.1 s that the enter sound
        // waits.
        EXPECT_GE(heard[i], start - FrameD - 1e-4);
        EXPECT_LE(heard[i], start + FrameD + 1e-4);
    }
    for (std::size_t k = 0; k < nodes.size(); ++k)
    {
        EXPECT_EQ(completions[k], 1);
        ExpectNear(nodes[k].object->LocalPosition(), targets[k], 1e-5f);
        EXPECT_FALSE(nodes[k].mark->ActiveSelf());
        ExpectNear(nodes[k].mark->LocalPosition(), glm::vec3(0.0f), Fine);
        EXPECT_EQ(nodes[k].rotor->Renderer()->Material().Color().a, 0.0f);
    }
}

TEST_F(NodeTransitTest, AppearWaveBringsBackEachPartsOwnAlpha)
{
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    // Written before WaveIn, because the alpha a part has at that call is the one it fades back
    // to. Rotor and mark get different values, so that one alpha shared by both would be noticed.
    Engine::TweenAlpha::Write(*node.rotor, 0.4f); // half faded when the board is shown
    Colorizer& markColors = node.mark->AddComponent<Colorizer>();
    markColors.SetPrimaryColor({1.0f, 0.9f, 0.2f, 0.7f});

    node.transit->WaveIn(0, 1);
    EXPECT_EQ(node.rotor->Renderer()->Material().Color().a, 0.0f);
    EXPECT_EQ(node.mark->Renderer()->Material().Color().a, 0.0f);
    Run(2.5f);
    EXPECT_FLOAT_EQ(node.rotor->Renderer()->Material().Color().a, 0.4f);
    EXPECT_FLOAT_EQ(node.mark->Renderer()->Material().Color().a, 0.7f);
}

TEST_F(NodeTransitTest, ANodeWithoutAMarkOrBoardFliesAllTheSame)
{
    Engine::SceneObject& loose = _world.CreateObject("Node");
    NodeTransit& transit = loose.AddComponent<NodeTransit>();
    loose.AddComponent<Engine::MeshRenderer>();
    loose.AddComponent<Colorizer>();
    _world.AwakePending();
    int done = 0;
    transit.WaveIn(0, 0, [&] { ++done; }); // a count of none is taken as one
    Run(2.5f);
    transit.WaveOut(0, 1, 1.0f, 1.0f, [&] { ++done; });
    Run(1.0f);
    EXPECT_EQ(done, 2);
    // With no child to turn, the object that carries the Colorizer is its own rotor, even though
    // Init is not called here.
    EXPECT_EQ(transit.Rotor(), &loose);
    EXPECT_EQ(transit.Checkmark(), nullptr);
    // The wave in brought the node back to the origin, and the wave out left it 10 units along z.
    // Without a parent, local and world places are the same.
    ExpectNear(loose.LocalPosition(), {0.0f, 0.0f, 10.0f}, Fine);
}

// --- The turns -----------------------------------------------------------------------------

struct TurnCase
{
    const char* Name;
    Direction Dir;
    glm::vec3 Axis;
    glm::vec3 Push;
};

// The axis carries the sign of the turn, so each case expects +90 degrees about its own axis: Up
// and Down share the x axis but point opposite ways. Push is the way the rotor is shoved; for
// Left, a shift to x = -0.1 counts as +0.1 along it.
const TurnCase TurnCases[] = {
    {"Up", Direction::Up, {1, 0, 0}, {0, 1, 0}},
    {"Down", Direction::Down, {-1, 0, 0}, {0, -1, 0}},
    {"Left", Direction::Left, {0, 1, 0}, {-1, 0, 0}},
    {"Right", Direction::Right, {0, -1, 0}, {1, 0, 0}},
};

class TurnTest : public NodeTransitTest, public ::testing::WithParamInterface<TurnCase>
{
};

TEST_P(TurnTest, QuarterTurnEndsAtNinetyDegreesAboutTheDirectionsAxis)
{
    const TurnCase& turn = GetParam();
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    int done = 0;
    float pushedFurthest = 0.0f;
    node.transit->Rotate90(turn.Dir, [&] { ++done; });
    // Stops at frame 140 (0.2734 s), just short of the 0.275 s the turn takes. The two frames run
    // after it reach 0.2773 s, so the completion must fall between the two checks.
    while (_elapsed < 0.275 - FrameD)
    {
        Step();
        pushedFurthest = std::max(pushedFurthest, glm::dot(node.rotor->LocalPosition(), turn.Push));
    }
    EXPECT_EQ(done, 0);
    Run(2.0f * TransitFrame);
    EXPECT_EQ(done, 1);
    ExpectSameRotation(node.rotor->LocalRotation(), Turn(90.0f, turn.Axis));
    // The springy push went towards the direction and came back.
    EXPECT_GT(pushedFurthest, 0.05f);
    ExpectNear(node.rotor->LocalPosition(), glm::vec3(0.0f), 1e-6f);
    EXPECT_FALSE(_tweens.IsTweening(*node.rotor));
}

TEST_P(TurnTest, ShakeSwingsBothWaysAndComesToRest)
{
    const TurnCase& turn = GetParam();
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    int done = 0;
    float highest = 0.0f;
    float lowest = 0.0f;
    node.transit->Shake(turn.Dir, [&] { ++done; });
    // 200 frames are about 0.39 s, long enough for the shake to finish. The peaks are sampled once
    // a frame, so they are allowed to miss 30 degrees by a tenth.
    for (int frame = 0; frame < 200; ++frame)
    {
        Step();
        const float angle = AngleAbout(node.rotor->LocalRotation(), turn.Axis);
        highest = std::max(highest, angle);
        lowest = std::min(lowest, angle);
    }
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(highest, 30.0f, 0.1f);
    EXPECT_NEAR(lowest, -30.0f, 0.1f);
    ExpectSameRotation(node.rotor->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ExpectNear(node.rotor->LocalPosition(), glm::vec3(0.0f), 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Directions, TurnTest, ::testing::ValuesIn(TurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& param) { return param.param.Name; });

TEST_F(NodeTransitTest, TurnsAreAboutTheNodesAxesWhateverTheRotorAlreadyShows)
{
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    node.transit->Rotate90(Direction::Up);
    Run(0.5f);
    node.transit->Rotate90(Direction::Left);
    Run(0.5f);
    node.transit->Rotate90(Direction::Down);
    Run(0.5f);
    // Each new turn is multiplied on the left, which makes it a turn about the node's axes. The
    // rotor's x axis shows the difference: it ends along -y here, but would end along +y if the
    // turns were about the rotor's own axes. Half a second lets each 0.275 s turn finish before
    // the next starts.
    ExpectSameRotation(node.rotor->LocalRotation(),
                       Turn(90.0f, {-1, 0, 0}) * Turn(90.0f, {0, 1, 0}) * Turn(90.0f, {1, 0, 0}));
}

TEST_F(NodeTransitTest, QuarterTurnTakesTheRotateTimeOfItsMoment)
{
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    // Changed after the node was made and initialised, so the turn passes only if it uses the
    // current value instead of one kept from Init. Half a second is exactly 256 frames: 255 must
    // not complete it, and the next one must.
    GameDef::GetMutable(_world).NodeRotateTime = 0.5f;
    int done = 0;
    node.transit->Rotate90(Direction::Up, [&] { ++done; });
    Run(0.5f - TransitFrame);
    EXPECT_EQ(done, 0);
    Run(TransitFrame);
    EXPECT_EQ(done, 1);
}

TEST_F(NodeTransitTest, TheRotorHandedToInitIsTheOneThatTurns)
{
    // A node coloured as a whole, whose view turns only a part of it.
    Engine::SceneObject& object = _world.CreateObject("Node", &_board);
    NodeTransit& transit = object.AddComponent<NodeTransit>();
    object.AddComponent<Engine::MeshRenderer>();
    object.AddComponent<Colorizer>();
    Engine::SceneObject& rotor = object.CreateChild("Rotor");
    Engine::SceneObject& mark = rotor.CreateChild("Mark");
    _world.AwakePending();
    // Before Init names a rotor, the object with the Colorizer is taken, which here is the node
    // itself. Init then replaces it, and the mark is found under the new rotor.
    EXPECT_EQ(transit.Rotor(), &object);

    transit.Init(&rotor);
    EXPECT_EQ(transit.Rotor(), &rotor);
    EXPECT_EQ(transit.Checkmark(), &mark);
    transit.Rotate90(Direction::Right);
    Run(0.5f);
    ExpectSameRotation(rotor.LocalRotation(), Turn(90.0f, {0, -1, 0}));
    ExpectSameRotation(object.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

struct TiltCase
{
    const char* Name;
    int ArcLength;
    // 7.5 degrees divided by the arc length, so length 3 gives 2.5. A length of 0 counts as 1 and
    // gives the full 7.5.
    float Degrees;
};

class SlightRotateTest : public NodeTransitTest, public ::testing::WithParamInterface<TiltCase>
{
};

TEST_P(SlightRotateTest, LongerArcsTiltLessAndTheTiltComesBack)
{
    const TiltCase& tilt = GetParam();
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    node.transit->SlightRotate(Direction::Left, tilt.ArcLength);
    float furthest = 0.0f;
    // The tilt goes out and back within one rotate time of 0.275 s; two more frames make sure that
    // its last frame has been played.
    while (_elapsed < 0.275 + 2.0 * FrameD)
    {
        Step();
        furthest = std::max(furthest, AngleAbout(node.rotor->LocalRotation(), {0, 1, 0}));
    }
    EXPECT_NEAR(furthest, tilt.Degrees, 1e-3f);
    EXPECT_FALSE(_tweens.IsTweening(*node.rotor));
    ExpectSameRotation(node.rotor->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Lengths, SlightRotateTest,
                         ::testing::Values(TiltCase{"One", 1, 7.5f}, TiltCase{"Three", 3, 2.5f},
                                           TiltCase{"NoneTakenAsOne", 0, 7.5f}),
                         [](const ::testing::TestParamInfo<TiltCase>& param) { return param.param.Name; });

TEST_F(NodeTransitTest, PushDownDipsNearTheEndOfATurnAndComesBack)
{
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    node.transit->PushDown();
    float deepest = 0.0f;
    while (_elapsed < 0.4)
    {
        Step();
        const float z = node.rotor->LocalPosition().z;
        // The dip waits 0.095 s, and until a frame before that the rotor must not have moved at
        // all.
        if (_elapsed < 0.095 - FrameD)
        {
            EXPECT_EQ(z, 0.0f);
        }
        deepest = std::max(deepest, z);
    }
    EXPECT_NEAR(deepest, 0.1f, 1e-4f);
    EXPECT_FALSE(_tweens.IsTweening(*node.rotor));
    ExpectNear(node.rotor->LocalPosition(), glm::vec3(0.0f), 1e-6f);
}

TEST_F(NodeTransitTest, WinSpinStopsTheQuarterTurnWhereItIsAndSpinsFromThere)
{
    Node node = MakeNode({0.0f, 0.0f, 0.0f});
    int done = 0;
    node.transit->Rotate90(Direction::Up, [&] { ++done; });
    // A fade on the same rotor gives the spin something besides the turn and the push to
    // interrupt; the alpha read below must still be there at the end.
    node.colors->Fade(1.0f, 0.0f, Engine::EaseType::Linear);
    Run(0.125f);
    const glm::quat halfWay = node.rotor->LocalRotation();
    const float alpha = node.rotor->Renderer()->Material().Color().a;
    const glm::vec3 pushed = node.rotor->LocalPosition();
    EXPECT_GT(pushed.y, 0.0f);
    // Makes sure the turn is really under way, since a spin from the rest position would not show
    // where it starts from.
    EXPECT_GT(AngleAbout(halfWay, {1, 0, 0}), 10.0f);

    node.transit->RotateFast(Direction::Up); // about the axis of Left: +y
    Run(0.8f);
    // 410 frames (0.801 s) after its start the spin is still running, and 15 frames later (0.830
    // s) it must be over.
    EXPECT_TRUE(_tweens.IsTweening(*node.rotor));
    Run(0.03f);
    EXPECT_FALSE(_tweens.IsTweening(*node.rotor));
    EXPECT_EQ(done, 0); // the quarter turn was stopped, not finished
    EXPECT_EQ(node.rotor->Renderer()->Material().Color().a, alpha);
    // Two and a half turns: half a turn on from where the quarter turn stood.
    ExpectSameRotation(node.rotor->LocalRotation(), Turn(180.0f, {0, 1, 0}) * halfWay, 1e-4f);
    EXPECT_EQ(node.rotor->LocalPosition(), pushed); // the push stopped too
}

} // namespace
