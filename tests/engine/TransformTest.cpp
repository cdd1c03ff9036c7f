/*
 * Checks how Euler angles turn into quaternions and back, then how scene objects are placed in a
 * hierarchy: what local values give in the world, what setting world values writes back locally,
 * and what a change of parent keeps. Many expectations are worked out apart from the engine, by
 * hand or from glm's own angle-axis turns, so an error shared by a conversion and its inverse
 * still shows. Rotations are compared as quaternions where several angle triples name the same
 * turn. Each transform test builds its own World, so no state passes from one to the next.
 */
#include "TestNames.h"
#include "VectorExpect.h"
#include "engine/World.h"
#include "engine/scene/Euler.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{

using Engine::SceneObject;
using Engine::Space;
using Engine::World;

constexpr float Tolerance = 1e-4f;

using Testing::ExpectNear;

// Same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected)
{
    // For unit quaternions the dot product is the cosine of half the angle between the two turns.
    // The cosine is flat near 1, so a Tolerance of 1e-4 admits a difference of about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, Tolerance);
}

// The axis must have unit length, because glm::angleAxis does not normalize it.
glm::quat About(glm::vec3 axis, float degrees)
{
    return glm::angleAxis(glm::radians(degrees), axis);
}

TEST(EulerTest, AnglesApplyAboutZThenXThenY)
{
    const glm::vec3 angles{30.0f, 40.0f, 50.0f};
    // The rightmost factor acts on a vector first: z, then x, then y. Another order of the factors
    // gives another orientation.
    const glm::quat expected =
        About({0, 1, 0}, angles.y) * About({1, 0, 0}, angles.x) * About({0, 0, 1}, angles.z);
    ExpectSameRotation(Engine::Euler::ToQuaternion(angles), expected);
    // Turning x: first z by 50 (x goes to (cos50, sin50, 0)), then x tilts it, then y swings it.
    const glm::vec3 turned = Engine::Euler::ToQuaternion(angles) * glm::vec3{1, 0, 0};
    ExpectNear(turned, expected * glm::vec3{1, 0, 0});
}

class EulerRoundTripTest : public testing::TestWithParam<glm::vec3>
{
};

// Each x in the list lies within 90 degrees of 0 (300 counts as -60). In that range the triple
// read back is the one put in, up to whole turns, so the angles themselves can be compared.
TEST_P(EulerRoundTripTest, AnglesReadBackAsGivenInZeroTo360)
{
    const glm::vec3 angles = GetParam();
    const glm::vec3 back = Engine::Euler::FromQuaternion(Engine::Euler::ToQuaternion(angles));
    const glm::vec3 expected{Engine::Euler::Normalize(angles.x), Engine::Euler::Normalize(angles.y),
                             Engine::Euler::Normalize(angles.z)};
    for (int axis = 0; axis < 3; ++axis)
    {
        // 359.99995 and 0 are the same angle
        const float difference = std::abs(back[axis] - expected[axis]);
        // The distance is measured around the circle: 359.999 against 0 differs by 359.999 one way
        // and by 0.001 the other, and the shorter way counts.
        EXPECT_LT(std::min(difference, 360.0f - difference), 2e-3f) << "axis " << axis;
        EXPECT_GE(back[axis], 0.0f);
        EXPECT_LT(back[axis], 360.0f);
    }
}

// Besides plain angles the list holds negative ones and a double turn (720), which must come back
// as 0. gtest takes only letters, digits and underscores in a test name, hence the joining by
// underscores.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTripTest,
                         testing::Values(glm::vec3{0, 0, 0}, glm::vec3{24, 12, 0}, glm::vec3{0, 0, 45},
                                         glm::vec3{10, 200, 300}, glm::vec3{-30, -60, -90},
                                         glm::vec3{89, 10, 20}, glm::vec3{300, 45, 180},
                                         glm::vec3{0, 720, 0}),
                         [](const testing::TestParamInfo<glm::vec3>& angles)
                         {
                             return TestNames::FromNumber(angles.param.x) + "_" +
                                    TestNames::FromNumber(angles.param.y) + "_" +
                                    TestNames::FromNumber(angles.param.z);
                         });

TEST(EulerTest, XOutsideItsRangeComesBackAsTheSameRotation)
{
    // x = 120 is written back as x = 60 with y and z half turned: the same orientation.
    const glm::quat rotation = Engine::Euler::ToQuaternion({120.0f, 0.0f, 0.0f});
    const glm::vec3 back = Engine::Euler::FromQuaternion(rotation);
    // Half turns about y and z together equal a half turn about x, and the 60 is then taken off
    // it: 180 - 60 = 120.
    ExpectNear(back, {60.0f, 180.0f, 180.0f}, 2e-3f);
    ExpectSameRotation(Engine::Euler::ToQuaternion(back), rotation);
}

// With x at 90 or 270 the z axis is tilted onto the y axis, so only one combination of y and z
// matters. For y = 30 and z = 20 that is 30 - 20 = 10 degrees at x = 90, and 30 + 20 = 50 at x =
// 270. With z read back as 0, y has to carry all of it.
TEST(EulerTest, GimbalLockPutsTheWholeTurnOnY)
{
    for (const float x : {90.0f, 270.0f})
    {
        const glm::quat rotation = Engine::Euler::ToQuaternion({x, 30.0f, 20.0f});
        const glm::vec3 back = Engine::Euler::FromQuaternion(rotation);
        // The sine is flat at its peak: one float step below 1 already stands for an angle about
        // 0.02 degrees off, so x cannot be held to a finer bound.
        EXPECT_NEAR(back.x, x, 2e-2f);
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
        ExpectSameRotation(Engine::Euler::ToQuaternion(back), rotation);
    }
}

TEST(TransformTest, WorldPlacementComposesDownTheHierarchy)
{
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});

    ExpectNear(child.Position(), {10, 2, 0}); // (1,0,0) scaled to 2, turned to +y, moved by 10
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(child.Right(), {0, 1, 0});
    ExpectNear(child.EulerAngles(), {0, 0, 90}, 1e-3f);

    // World setters solve for the local values. The parent's own place is local zero, and an
    // unturned child below a parent turned by 90 needs -90 about z, which reads back as 270.
    child.SetPosition({10, 0, 0});
    ExpectNear(child.LocalPosition(), {0, 0, 0});
    child.SetEulerAngles({0, 0, 0});
    ExpectNear(child.LocalEulerAngles(), {0, 0, 270}, 1e-3f);
}

TEST(TransformTest, BoardTiltReadsBackForTheHitBox)
{
    // A board turned (24, 12, 0) under an unturned parent reads (24, 12, 0) back, so the hit box
    // gets its tilt from sin 12 and sin 24.
    World world;
    SceneObject& list = world.CreateObject("list");
    SceneObject& board = list.CreateChild("board");
    board.SetLocalEulerAngles({24.0f, 12.0f, 0.0f});
    const glm::vec3 angles = board.EulerAngles();
    const float tiltX = std::sin(angles.y * 0.017453292f);
    const float tiltY = std::sin(angles.x * 0.017453292f);
    // The angles cross over: the turn about y feeds the first sum and the turn about x the second.
    // Sin 12 is 0.2079 and sin 24 is 0.4067.
    EXPECT_NEAR(6.0f + 4.0f + tiltX, 10.2079f, 1e-4f);
    EXPECT_NEAR(4.0f + 4.0f + tiltY, 8.4067f, 1e-4f);
}

// Where the new parent stands before the object is attached. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct AttachCase
{
    const char* name;
    glm::vec3 parentPosition;
    glm::vec3 parentAngles;
    glm::vec3 parentScale;
};

class AttachTest : public testing::TestWithParam<AttachCase>
{
};

// Without a second argument SetParent rewrites the local values so that the world placement stays.
// Below the parent moved to (5, -2, 7), for instance, the object at (1, 2, 3) gets the local
// position (-4, 4, -4).
TEST_P(AttachTest, AttachingKeepsWorldPlacement)
{
    const AttachCase& c = GetParam();
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition(c.parentPosition);
    parent.SetLocalEulerAngles(c.parentAngles);
    parent.SetLocalScale(c.parentScale);
    SceneObject& object = world.CreateObject("object");
    object.SetLocalPosition({1, 2, 3});
    object.SetLocalEulerAngles({10, 20, 30});
    object.SetLocalScale({1.5f, 1.5f, 1.5f});
    const glm::vec3 position = object.Position();
    const glm::quat rotation = object.Rotation();

    ASSERT_TRUE(object.SetParent(&parent));
    EXPECT_EQ(object.Parent(), &parent);
    ExpectNear(object.Position(), position);
    ExpectSameRotation(object.Rotation(), rotation);
    // The parent's scale is divided out: below a parent scaled by 2 the local scale becomes 0.75,
    // and below one scaled by 0.5 it becomes 3.
    ExpectNear(object.LossyScale(), {1.5f, 1.5f, 1.5f});
    const glm::vec3 corner{0.5f, -0.5f, 0.5f}; // a point of the object lands where it was
    ExpectNear(object.TransformPoint(corner), position + rotation * (corner * 1.5f));

    ASSERT_TRUE(object.SetParent(nullptr)); // and back to the roots
    ExpectNear(object.LocalPosition(), position);
    ExpectNear(object.LocalScale(), {1.5f, 1.5f, 1.5f});
}

// Every parent scale is uniform. Below an uneven one a turned child would be sheared, and no local
// position, rotation and scale could reproduce its former placement.
INSTANTIATE_TEST_SUITE_P(
    Parents, AttachTest,
    testing::Values(AttachCase{"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                    AttachCase{"moved", {5, -2, 7}, {0, 0, 0}, {1, 1, 1}},
                    AttachCase{"tilted_board", {0, 4.5f, 0}, {24, 12, 0}, {1, 1, 1}},
                    AttachCase{"scaled_node", {3, 1, 0}, {0, 90, 0}, {2, 2, 2}},
                    AttachCase{"shrunk_and_turned", {-1, 0, 2}, {45, 30, 60}, {0.5f, 0.5f, 0.5f}}),
    [](const testing::TestParamInfo<AttachCase>& param) { return param.param.name; });

TEST(TransformTest, AttachWithoutKeepingTakesTheLocalValues)
{
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition({5, 0, 0});
    SceneObject& object = world.CreateObject("object");
    object.SetLocalPosition({1, 0, 0});
    // Passing false leaves the local position at 1, so the object jumps to 5 + 1 = 6 in the world.
    ASSERT_TRUE(object.SetParent(&parent, false));
    ExpectNear(object.Position(), {6, 0, 0});
}

// Either call would close a loop in the hierarchy, and a walk up the parents would then find no
// root. The refusal must also leave the existing links as they were.
TEST(TransformTest, AParentBelowTheObjectIsRefused)
{
    World world;
    SceneObject& top = world.CreateObject("top");
    SceneObject& below = top.CreateChild("below");
    EXPECT_FALSE(top.SetParent(&below));
    EXPECT_FALSE(top.SetParent(&top));
    EXPECT_EQ(top.Parent(), nullptr);
    EXPECT_EQ(below.Parent(), &top);
}

TEST(TransformTest, AttachedLastAmongSiblings)
{
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.CreateChild("first");
    SceneObject& loose = world.CreateObject("loose");
    loose.SetParent(&parent);
    EXPECT_EQ(loose.SiblingIndex(), 1u);
    EXPECT_EQ(parent.FindChild("loose"), &loose);
    // The attached object has left the list of roots, so only the parent remains there.
    EXPECT_EQ(world.Roots().size(), 1u);
}

TEST(TransformTest, TranslateAlongOwnAxesOrTheWorlds)
{
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalScale({3, 3, 3}); // scale does not stretch a move in own axes
    SceneObject& object = parent.CreateChild("object");
    object.SetLocalEulerAngles({0, 0, 90});

    object.Translate({1, 0, 0});
    // The object's own x points along world +y after its quarter turn. The parent's scale would
    // have made this step 3 long if it counted.
    ExpectNear(object.Position(), {0, 1, 0});
    object.Translate({1, 0, 0}, Space::World);
    ExpectNear(object.Position(), {1, 1, 0});
}

TEST(TransformTest, RotateAboutOwnOrWorldAxis)
{
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalEulerAngles({0, 90, 0});
    SceneObject& object = parent.CreateChild("object");

    object.Rotate({1, 0, 0}, 90.0f); // own x: world -z after the parent's turn
    ExpectNear(object.Up(),
               glm::vec3{0, 0, 0} + (About({0, 1, 0}, 90) * About({1, 0, 0}, 90) * glm::vec3{0, 1, 0}));
    // Only the object's own turn shows locally. The bound is wide because x = 90 is the gimbal
    // lock angle.
    ExpectNear(object.LocalEulerAngles(), {90, 0, 0}, 2e-2f);

    SceneObject& free = world.CreateObject("free");
    free.SetLocalEulerAngles({0, 0, 90});
    free.Rotate({0, 1, 0}, 90.0f, Space::World);
    // The object's x already points along world +y, and a turn about that axis leaves it there. A
    // turn about the object's own y would have sent it to (0, 0, -1).
    ExpectNear(free.Right(), About({0, 1, 0}, 90) * glm::vec3{0, 1, 0});

    // Normalizing a zero axis would divide by zero and fill the rotation with NaN.
    free.Rotate({0, 0, 0}, 90.0f); // no axis, no turn
    ExpectNear(free.Right(), About({0, 1, 0}, 90) * glm::vec3{0, 1, 0});
}

// The uneven parent scale above a turned child shears it, so one position, rotation and scale
// cannot describe the whole chain. The conversions have to agree with the full matrix all the
// same.
TEST(TransformTest, PointDirectionAndVectorConversionsInvertEachOther)
{
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({24, 12, 0});
    parent.SetLocalScale({2, 1, 0.5f});
    SceneObject& object = parent.CreateChild("object");
    object.SetLocalPosition({-1, 0, 4});
    object.SetLocalEulerAngles({0, 30, 10});

    const glm::vec3 value{0.3f, -2.0f, 5.0f};
    ExpectNear(object.InverseTransformPoint(object.TransformPoint(value)), value);
    ExpectNear(object.InverseTransformDirection(object.TransformDirection(value)), value);
    ExpectNear(object.InverseTransformVector(object.TransformVector(value)), value);
    // Directions keep their length; points match the matrix.
    EXPECT_NEAR(glm::length(object.TransformDirection(value)), glm::length(value), Tolerance);
    ExpectNear(object.TransformPoint(value), glm::vec3(object.LocalToWorldMatrix() * glm::vec4(value, 1.0f)));
    // A vector takes the same turn and scale as a point and leaves out only the position.
    ExpectNear(object.TransformVector(value) + object.Position(), object.TransformPoint(value));
}

TEST(TransformTest, ZeroScaleDoesNotPoisonConversions)
{
    World world;
    SceneObject& flat = world.CreateObject("flat");
    flat.SetLocalScale({1, 1, 0});
    const glm::vec3 local = flat.InverseTransformPoint({1, 2, 3});
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    // The axis with scale 0 cannot be divided out, so its coordinate comes through unchanged: z
    // stays 3.
    ExpectNear(local, {1, 2, 3});
}

} // namespace
