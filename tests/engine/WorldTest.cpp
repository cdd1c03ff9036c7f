#include "engine/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Engine::Behaviour;
using Engine::SceneObject;
using Engine::World;

// Writes every call it gets into a shared journal as "name.Call".
class Probe : public Behaviour
{
public:
    Probe(SceneObject& owner, std::vector<std::string>& journal, std::string name)
        : Behaviour(owner), _journal(journal), _name(std::move(name))
    {
    }

    void Awake() override { Write("Awake"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* call) { _journal.push_back(_name + "." + call); }

    std::vector<std::string>& _journal;
    std::string _name;
};

TEST(WorldTest, FirstFrameRunsAwakeStartPhysicsThenUpdate)
{
    std::vector<std::string> journal; // outlives the world, whose end calls OnDestroy
    World world;
    world.CreateObject("a").AddComponent<Probe>(journal, "a");
    EXPECT_TRUE(journal.empty()) << "nothing is called before the objects are complete";

    world.Advance(Engine::Time::FixedDeltaTime);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.Start", "a.FixedUpdate", "a.Update"}));
}

} // namespace
