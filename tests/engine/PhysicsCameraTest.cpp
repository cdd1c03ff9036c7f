/*
 * Casts rays at box colliders and converts points between screen, viewport and world through an
 * orthographic camera. Each test builds its own world, so colliders and cameras never leak from
 * one to the next. The last camera tests join both halves: a screen point becomes a ray, and the
 * ray is cast into the same world. Expected values come from plain box and view geometry and are
 * compared with a small tolerance where rounding matters.
 */
#include "VectorExpect.h"
#include "engine/World.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace
{

using Engine::BoxCollider;
using Engine::Camera;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::SceneObject;
using Engine::World;

using Testing::ExpectNear;

// The position places the object in the world, while the center shifts the box within the object's
// own frame. The returned collider belongs to that object and must not be used once the object is
// destroyed.
BoxCollider& AddBox(World& world, const char* name, glm::vec3 position, glm::vec3 size, glm::vec3 center = {})
{
    SceneObject& object = world.CreateObject(name);
    object.SetLocalPosition(position);
    return object.AddComponent<BoxCollider>(center, size);
}

struct RayCase
{
    const char* name;
    Ray ray;
    float maxDistance;
    bool hits;
    // Compared only when a hit is expected; the misses carry 0 as a filler.
    float distance;
};

class RaycastTest : public testing::TestWithParam<RayCase>
{
};

// A unit box centred at (0, 0, 5); rays mostly come from the origin along +z.
TEST_P(RaycastTest, HitsAndMisses)
{
    const RayCase& c = GetParam();
    World world;
    AddBox(world, "box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_EQ(world.Physics().Raycast(c.ray, c.maxDistance, hit), c.hits);
    if (c.hits)
    {
        EXPECT_NEAR(hit.Distance, c.distance, 1e-4f);
        // Distances are in world units whatever the length of the direction. For direction (0, 0,
        // 3) and distance 4.5 the point is (0, 0, 4.5); without normalising it would come out at z
        // = 13.5.
        const glm::vec3 direction = glm::normalize(c.ray.Direction);
        ExpectNear(hit.Point, c.ray.Origin + direction * c.distance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    testing::Values(RayCase{"straight", {{0, 0, 0}, {0, 0, 1}}, 100.0f, true, 4.5f},
                    RayCase{"just_within_reach", {{0, 0, 0}, {0, 0, 1}}, 4.5f, true, 4.5f},
                    RayCase{"out_of_reach", {{0, 0, 0}, {0, 0, 1}}, 4.49f, false, 0.0f},
                    RayCase{"unnormalised_direction", {{0, 0, 0}, {0, 0, 3}}, 100.0f, true, 4.5f},
                    RayCase{"edge_grazed", {{0.5f, 0, 0}, {0, 0, 1}}, 100.0f, true, 4.5f},
                    RayCase{"beside", {{0.51f, 0, 0}, {0, 0, 1}}, 100.0f, false, 0.0f},
                    RayCase{"away", {{0, 0, 0}, {0, 0, -1}}, 100.0f, false, 0.0f},
                    RayCase{"from_inside", {{0, 0, 5}, {0, 0, 1}}, 100.0f, false, 0.0f},
                    RayCase{"slanted", {{0, -5, 0}, {0, 1, 1}}, 100.0f, true, 4.5f * std::sqrt(2.0f)},
                    RayCase{"no_direction", {{0, 0, 0}, {0, 0, 0}}, 100.0f, false, 0.0f}),
    [](const testing::TestParamInfo<RayCase>& param) { return param.param.name; });

TEST(RaycastTest, NearestOfSeveralWins)
{
    World world;
    // The far box is added first, so taking the first collider found would fail. Front faces lie
    // at 20 - 2 = 18 and 10 - 1 = 9.
    AddBox(world, "far", {0, 0, 20}, {4, 4, 4});
    BoxCollider& nearBox = AddBox(world, "near", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(world.Physics().Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, hit));
    EXPECT_EQ(hit.Collider, &nearBox);
    EXPECT_NEAR(hit.Distance, 9.0f, 1e-4f);
}

TEST(RaycastTest, InactiveDisabledCollapsedAndDestroyedCollidersAreNotHit)
{
    World world;
    // The unwanted boxes all stand on the ray in front of the last one, so any of them that still
    // counted would be hit first.
    BoxCollider& disabled = AddBox(world, "disabled", {0, 0, 2}, {1, 1, 1});
    disabled.SetEnabled(false);
    BoxCollider& inactive = AddBox(world, "inactive", {0, 0, 4}, {1, 1, 1});
    inactive.Owner().SetActive(false);
    BoxCollider& doomed = AddBox(world, "doomed", {0, 0, 6}, {1, 1, 1});
    BoxCollider& collapsed = AddBox(world, "collapsed", {0, 0, 7}, {1, 1, 1});
    // A zero scale leaves the object's matrix without an inverse. That differs from a box of zero
    // depth, which can still be hit.
    collapsed.Owner().SetLocalScale({1, 0, 1});
    BoxCollider& last = AddBox(world, "last", {0, 0, 8}, {1, 1, 1});
    world.Destroy(doomed.Owner());
    // The cast comes a frame after Destroy, so the test says nothing about a cast within the same
    // frame.
    world.Advance(0.01f);

    RaycastHit hit;
    ASSERT_TRUE(world.Physics().Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, hit));
    EXPECT_EQ(hit.Collider, &last);
}

TEST(RaycastTest, FlatTurnedAndScaledBoxLikeABoardsHitBox)
{
    // A flat box (zero depth) on a tilted, scaled object: the ray still finds it, in world units.
    World world;
    SceneObject& board = world.CreateObject("board");
    board.SetLocalPosition({0, 0, 10});
    board.SetLocalEulerAngles({0, 30, 0});
    board.SetLocalScale({2, 2, 2});
    board.AddComponent<BoxCollider>(glm::vec3{0, 0, -0.5f}, glm::vec3{4, 4, 0});

    RaycastHit hit;
    ASSERT_TRUE(world.Physics().Raycast({{0, 0, 0}, {0, 0, 1}}, 100.0f, hit));
    // The scale applies to the offset too: local z = -0.5 lies one world unit from the board's
    // origin.
    const glm::vec3 plane = board.TransformPoint({0, 0, -0.5f});
    const glm::vec3 normal = board.Forward();
    EXPECT_NEAR(glm::dot(hit.Point - plane, normal), 0.0f, 1e-4f) << "the hit lies on the box's plane";
    // The ray starts at the world origin, so the length of the hit point is the distance
    // travelled.
    EXPECT_NEAR(hit.Distance, glm::length(hit.Point), 1e-4f);

    // The box is 4 * 2 = 8 wide. Turned by 30 degrees and shifted by its offset, it reaches less
    // than 4 units from x = 0, well short of 9.
    RaycastHit missed;
    EXPECT_FALSE(world.Physics().Raycast({{9, 0, 0}, {0, 0, 1}}, 100.0f, missed)) << "beyond the 8 wide box";
}

// A 500 x 1000 screen and size 10: the view is 10 x 20 world units.
struct CameraFixture : testing::Test
{
    CameraFixture()
    {
        world.SetScreen({500, 1000, 160.0f});
        SceneObject& object = world.CreateObject("Main Camera");
        object.SetTag(Camera::MainCameraTag);
        object.SetLocalPosition({3, 4, -10});
        camera = &object.AddComponent<Camera>();
        // The orthographic size is half the view's height, so the view is 20 high and 20 * 500 /
        // 1000 = 10 wide. Around the camera it covers x from -2 to 8 and y from -6 to 14.
        camera->SetOrthographicSize(10.0f);
    }

    World world;
    // Points at a component held by the world above, so it is valid only as long as that world and
    // object are.
    Camera* camera = nullptr;
};

TEST_F(CameraFixture, ViewportCornersGiveTheViewsSize)
{
    const float near = camera->NearClipPlane();
    const glm::vec3 origin = camera->ViewportToWorldPoint({0, 0, near});
    const float width = glm::distance(origin, camera->ViewportToWorldPoint({1, 0, near}));
    const float height = glm::distance(origin, camera->ViewportToWorldPoint({0, 1, near}));
    EXPECT_NEAR(width, 10.0f, 1e-4f);
    EXPECT_NEAR(height, 20.0f, 1e-4f);
    // The fit of a (6, 4) board with margin (2, 3): max(10 * 8 / 10, 10 * 7 / 20) = 8.
    const float size = camera->OrthographicSize();
    // The width decides here: 10 * 8 / 10 = 8 against 10 * 7 / 20 = 3.5.
    EXPECT_NEAR(std::max(size * 8.0f / width, size * 7.0f / height), 8.0f, 1e-4f);
}

TEST_F(CameraFixture, ScreenViewportAndWorldConvertBothWays)
{
    // The third coordinate is the distance in front of the camera, so 10 from z = -10 lands on z =
    // 0.
    ExpectNear(camera->ScreenToWorldPoint({250, 500, 10}), {3, 4, 0}); // the centre of the screen
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-2, -6, 0});   // bottom left
    ExpectNear(camera->ScreenToViewportPoint({125, 950, 1}), {0.25f, 0.95f, 1});
    const glm::vec3 point{1.5f, -3.0f, 7.0f};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point)), point);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(point)), point);
}

TEST_F(CameraFixture, TurnedCameraConvertsInItsOwnFrame)
{
    camera->Owner().SetLocalEulerAngles({0, 0, 90}); // screen up is world -x
    // The top of the view is 10 units from its centre. With the camera turned by 90 degrees those
    // units run along world -x, so x becomes -7 and y stays 4.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 1.0f, 10}), {3 - 10, 4, 0});
    const glm::vec3 point{0, 1, 5};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point)), point);
}

TEST_F(CameraFixture, RayThroughAScreenPointHitsWhatIsDrawnThere)
{
    AddBox(world, "button", {-1, -5, 0}, {1, 1, 0});
    // The button is 1 unit from the view's left edge and 1 from its bottom, which gives pixel (50,
    // 50) at 50 pixels a unit.
    const glm::vec3 screen = camera->WorldToScreenPoint({-1, -5, 0});
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    ExpectNear(ray.Direction, {0, 0, 1});
    // The ray starts on the near plane and not at the camera itself, so a cast's reach is counted
    // from there.
    EXPECT_NEAR(ray.Origin.z, -10.0f + camera->NearClipPlane(), 1e-4f);

    RaycastHit hit;
    ASSERT_TRUE(world.RaycastFromScreen({screen.x, screen.y}, 100.0f, hit));
    EXPECT_EQ(hit.Collider->Owner().Name(), "button");
    EXPECT_FALSE(world.RaycastFromScreen({screen.x, screen.y}, 5.0f, hit)) << "farther than 5 units";
}

TEST_F(CameraFixture, MainCameraIsTheTaggedOne)
{
    SceneObject& other = world.CreateObject("other");
    Camera& untagged = other.AddComponent<Camera>();
    EXPECT_EQ(world.MainCamera(), camera);
    camera->Owner().SetActive(false);
    EXPECT_EQ(world.MainCamera(), &untagged) << "without a tagged camera, any active one";
    untagged.SetEnabled(false);
    EXPECT_EQ(world.MainCamera(), nullptr);
    RaycastHit hit;
    // With no usable camera there is no ray to cast, so the answer is a plain miss.
    EXPECT_FALSE(world.RaycastFromScreen({1, 1}, 100.0f, hit));
}

} // namespace
