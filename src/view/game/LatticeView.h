#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace View::Game
{

class ItemPool;

// The lattice behind a board: one line along every row and every column of the board's grid and
// a small point on every grid point, in the lattice object's frame: row k's line at height k × d,
// column k's line at k × d, and grid point (x, y) at (x × d, y × d), all at depth ZOffset.
//
// Init builds it (lines from the item pool, points from GridPointTemplate) and starts the appear
// wave: horizontal lines slide in from the right, vertical lines from above, points rise from
// below, and everything fades in. DestroyGrid starts the disappear wave (lines slide away left
// and down, points up), fades everything out and has it destroyed 1.5 s later. Lines and points
// carry a renderer, a View::Tween::Colorizer and a GridTransit.
class LatticeView final : public Engine::Behaviour
{
public:
    static constexpr float GridLineScale = 0.15f;
    static constexpr float GridPointScale = 0.2f;
    // Lines and points live on this long after DestroyGrid, while they slide away.
    static constexpr float ReleaseDelay = 1.5f;
    // The largest lattice built; a bigger board (only a broken level has one) goes without.
    static constexpr long long MaxGridPoints = 16384;

    explicit LatticeView(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Awake() override;

    // Settings of the scene.
    Engine::Template GridPointTemplate;
    // A node's turning part; its x scale is the node width the lines are measured in.
    Engine::Template RotorTemplate;
    float ZOffset = 0.5f;
    float FadeTime = 2.0f;
    float FadeDelay = 1.0f;

    // Builds horizontalLinesCount rows and verticalLinesCount columns, distanceBetweenLines apart,
    // and starts their appear wave. A lattice still standing from an earlier Init is taken away
    // first.
    void Init(int horizontalLinesCount, int verticalLinesCount, float distanceBetweenLines,
              float animationSpeed, float delayScale);
    // Starts the disappear wave and lets go of every line and point. Nothing to do on an empty
    // lattice.
    void DestroyGrid();

    // What the lattice holds now (objects already destroyed are skipped).
    std::vector<Engine::SceneObject*> HorizontalLines() const { return Resolve(_gridLinesHorizontal); }
    std::vector<Engine::SceneObject*> VerticalLines() const { return Resolve(_gridLinesVertical); }
    // Row by row.
    std::vector<Engine::SceneObject*> GridPoints() const { return Resolve(_gridPoints); }

private:
    void SetUp();
    void Prepare(Engine::SceneObject& object);
    void Appear(Engine::SceneObject& object, float animationSpeed, float delayScale);
    void DestroyGridObjects(std::vector<Engine::ObjectId>& objects, glm::vec3 dir, float animationSpeed,
                            float delayScale);
    void DestroyGridPoints(glm::vec3 dir, float animationSpeed, float delayScale);
    void FadeOut(Engine::SceneObject& object);
    ItemPool* Pool() const;
    std::vector<Engine::SceneObject*> Resolve(const std::vector<Engine::ObjectId>& ids) const;
    bool IsEmpty() const;

    // Lines and points are held by id: they belong to the scene, which may destroy them first.
    std::vector<Engine::ObjectId> _gridLinesHorizontal;
    std::vector<Engine::ObjectId> _gridLinesVertical;
    // [row, column], row by row.
    std::vector<Engine::ObjectId> _gridPoints;
    int _gridPointRows = 0;
    int _gridPointColumns = 0;
    float _nodeWidth = 0.0f;
    float _gridPointWidth = 0.0f;
    ItemPool* _itemPool = nullptr;
    Engine::ObjectId _itemPoolObject = Engine::NoObject;
    bool _setUp = false;
};

} // namespace View::Game
