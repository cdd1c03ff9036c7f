/*
 * Builds the lines and points of a lattice, starts their appear and disappear waves, and forgets
 * them once their destruction is scheduled. Init runs each new object through the same path:
 * create, Prepare, place and scale, Appear, then WaveIn. DestroyGrid walks the stored ids, starts
 * WaveOut and a fade on whatever still exists, and schedules its destruction. The id lists are the
 * shared state, and each id is looked up in the world again before use. Lines need an item pool,
 * while points are instantiated directly and appear without one.
 */
#include "view/game/LatticeView.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "view/game/GridTransit.h"
#include "view/game/ItemPool.h"
#include "view/tween/Colorizer.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace View::Game
{

namespace
{

// WaveIn reads a direction in the object's own axes and WaveOut in its parent's frame. Prepare
// gives every line and point an identity local rotation, so one set of directions serves both.
constexpr glm::vec3 Right{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 Left{-1.0f, 0.0f, 0.0f};
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};

// A line or point without its parts is still placed; it just does not fade or move.
GridTransit* Transit(Engine::SceneObject& object)
{
    return object.GetComponent<GridTransit>();
}

Tween::Colorizer* ColorizerOf(Engine::SceneObject& object)
{
    return object.GetComponent<Tween::Colorizer>();
}

} // namespace

void LatticeView::Awake()
{
    SetUp();
}

// Runs its body once, whether Awake or an early Init gets here first. The template widths and the
// pool are therefore read a single time, and later changes to the templates' scales are not picked
// up.
void LatticeView::SetUp()
{
    if (_setUp)
        return;
    _setUp = true;
    _nodeWidth = RotorTemplate.LocalScale().x;
    _gridPointWidth = GridPointTemplate.LocalScale().x;
    _itemPool = Owner().GetComponentInParent<ItemPool>();
    _itemPoolObject = _itemPool != nullptr ? _itemPool->Owner().Id() : Engine::NoObject;
}

ItemPool* LatticeView::Pool() const
{
    if (_itemPool == nullptr || World().FindObject(_itemPoolObject) != &_itemPool->Owner())
        return nullptr;
    return _itemPool;
}

// Must run before the caller sets position and scale, because it changes the parent, and before
// Appear, which fades the object in from the zero alpha set here.
void LatticeView::Prepare(Engine::SceneObject& object)
{
    // The colorizer took the full colour as its primary colour when the copy was made; the line
    // starts invisible and fades in to it.
    if (Engine::Renderer* renderer = object.Renderer())
    {
        // Only the alpha is changed, so the red, green and blue of the material stay as the
        // template has them.
        Engine::Color color = renderer->Material().Color();
        color.a = 0.0f;
        renderer->Material().SetColor(color);
    }
    object.SetParent(&Owner(), true);
    // An identity rotation lines the object up with the lattice's axes, whatever rotation the
    // template or the new parent brought along.
    object.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// The fade takes its easing from the object's own colorizer. Its delay scale is held to at least
// 0.5, so a delayScale of 0 still passes 0.5 here, while the slide in WaveIn receives the 0
// unchanged.
void LatticeView::Appear(Engine::SceneObject& object, float animationSpeed, float delayScale)
{
    if (Tween::Colorizer* colorizer = ColorizerOf(object))
        colorizer->Appear(FadeTime, FadeDelay, colorizer->Ease(), animationSpeed, std::max(delayScale, 0.5f));
}

// Old objects go first, then the size is checked, then lines and points are made. The counts are
// numbers of lines, not of grid steps: 3 and 4 give 3 horizontal lines, 4 vertical lines and 12
// points.
void LatticeView::Init(int horizontalLinesCount, int verticalLinesCount, float distanceBetweenLines,
                       float animationSpeed, float delayScale)
{
    SetUp();
    if (!IsEmpty())
    {
        Engine::Log::Warning("LatticeView: \"" + Owner().Name() +
                             "\" was built again before it was taken away; the old lattice goes first");
        // The old objects live on for ReleaseDelay while they slide away, so the old and the new
        // lattice overlap on screen for that time. DestroyGrid empties the id lists, which keeps
        // the two sets apart.
        DestroyGrid();
    }

    // Negative counts become 0, which skips the loops and keeps the size_t conversions below from
    // wrapping to huge values.
    const int rows = std::max(horizontalLinesCount, 0);
    const int columns = std::max(verticalLinesCount, 0);
    // The product is taken in long long because two large int counts would overflow int. The limit
    // itself is allowed: 128 x 128 is exactly 16384 and is built, 128 x 129 is 16512 and is
    // refused.
    if (static_cast<long long>(rows) * columns > MaxGridPoints)
    {
        Engine::Log::Warning("LatticeView: a lattice of " + std::to_string(rows) + " x " +
                             std::to_string(columns) +
                             " grid points is too large to show; the board goes without it");
        _gridPoints.clear();
        _gridPointRows = 0;
        _gridPointColumns = 0;
        return;
    }

    const float d = distanceBetweenLines;
    const glm::vec3 latticeScale = Owner().LocalScale();
    const auto rowCount = static_cast<float>(rows);
    const auto columnCount = static_cast<float>(columns);
    ItemPool* pool = Pool();
    // The condition repeats the tests of the two line blocks, so a lattice that would have no
    // lines anyway, such as 1 x 1, logs no error for a missing pool.
    if (pool == nullptr && ((columns > 1 && rows > 0) || (rows > 1 && columns > 0)))
        Engine::Log::Error("LatticeView: \"" + Owner().Name() + "\" finds no item pool; it shows no lines");

    // 1. Horizontal lines, one per row, sliding in from the right.
    if (pool != nullptr && columns > 1 && rows > 0)
    {
        // The span runs from the first column to the last, one gap fewer than there are columns: 4
        // columns at d = 2 give 6, and the line's centre goes to x = 3. A single column would give
        // a span of 0, hence the columns > 1 test above.
        const float width = (columnCount - 1.0f) * d;
        for (int k = 0; k < rows; ++k)
        {
            Engine::SceneObject& line = pool->GetGridLine();
            _gridLinesHorizontal.push_back(line.Id());
            Prepare(line);
            line.SetName("GridLineHorizontal " + std::to_string(k));
            line.SetLocalPosition({width * 0.5f, static_cast<float>(k) * d, ZOffset});
            // The length is the span in node widths, less one point width. With a span of 6, a
            // node width of 0.5 and a point width of 0.2 it is 6 × 0.5 − 0.2 = 2.8, before the
            // lattice's own scale is applied.
            line.SetLocalScale(latticeScale *
                               glm::vec3(width * _nodeWidth - _gridPointWidth, GridLineScale, GridLineScale));
            Appear(line, animationSpeed, delayScale);
            // WaveIn comes after the placing because the slide ends where the object stands when
            // it is called; started earlier, it would bring the line back to the wrong spot.
            if (GridTransit* transit = Transit(line))
                transit->WaveIn(static_cast<float>(k), rowCount, Right, Engine::EaseType::OutSine,
                                animationSpeed, delayScale);
        }
    }

    // 2. Vertical lines, one per column, sliding in from above.
    if (pool != nullptr && rows > 1 && columns > 0)
    {
        // The same layout with the axes swapped: the span counts rows, the length goes into y, and
        // the wave is spread over the columns.
        const float height = (rowCount - 1.0f) * d;
        for (int k = 0; k < columns; ++k)
        {
            Engine::SceneObject& line = pool->GetGridLine();
            _gridLinesVertical.push_back(line.Id());
            Prepare(line);
            line.SetName("GridLineVertical " + std::to_string(k));
            line.SetLocalPosition({static_cast<float>(k) * d, height * 0.5f, ZOffset});
            line.SetLocalScale(latticeScale * glm::vec3(GridLineScale, height * _nodeWidth - _gridPointWidth,
                                                        GridLineScale));
            Appear(line, animationSpeed, delayScale);
            if (GridTransit* transit = Transit(line))
                transit->WaveIn(static_cast<float>(k), columnCount, Up, Engine::EaseType::OutSine,
                                animationSpeed, delayScale);
        }
    }

    // 3. A point on every grid point, rising from below.
    _gridPoints.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), Engine::NoObject);
    // The dimensions are stored with the ids because DestroyGridPoints rebuilds each index from
    // them; the three must change together.
    _gridPointRows = rows;
    _gridPointColumns = columns;
    // The wave runs diagonally: a point's delay is i + j, measured against the number of all
    // points. In a 3 x 4 lattice the far corner has 2 + 3 = 5 of 12, so the points use less than
    // half of the spread.
    const float pointCount = rowCount * columnCount;
    for (int i = 0; i < rows; ++i)
    {
        for (int j = 0; j < columns; ++j)
        {
            Engine::SceneObject& point = World().Instantiate(GridPointTemplate);
            // Row i, column j is stored at i × columns + j; with 4 columns, point (1, 2) goes to
            // index 6.
            _gridPoints[static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(j)] = point.Id();
            Prepare(point);
            point.SetName("GridPoint (" + std::to_string(i) + "," + std::to_string(j) + ")");
            point.SetLocalPosition({static_cast<float>(j) * d, static_cast<float>(i) * d, ZOffset});
            point.SetLocalScale(glm::vec3(GridPointScale));
            Appear(point, animationSpeed, delayScale);
            if (GridTransit* transit = Transit(point))
                transit->WaveIn(static_cast<float>(i + j), pointCount, Down, Engine::EaseType::OutBack,
                                animationSpeed, delayScale);
        }
    }
}

// Each helper clears its own list, so a second call finds nothing to move. Speed and delay scale
// are fixed at 1, whatever Init was given.
void LatticeView::DestroyGrid()
{
    DestroyGridObjects(_gridLinesHorizontal, Left, 1.0f, 1.0f);
    DestroyGridObjects(_gridLinesVertical, Down, 1.0f, 1.0f);
    DestroyGridPoints(Up, 1.0f, 1.0f);
}

void LatticeView::FadeOut(Engine::SceneObject& object)
{
    if (Tween::Colorizer* colorizer = ColorizerOf(object))
        colorizer->Fade(FadeTime, 0.0f, colorizer->Ease());
}

// Starts the slide and the fade, then schedules the destruction and drops the ids. Objects the
// scene has already destroyed are skipped, but k and count still include them, so the others keep
// their places in the wave.
void LatticeView::DestroyGridObjects(std::vector<Engine::ObjectId>& objects, glm::vec3 dir,
                                     float animationSpeed, float delayScale)
{
    const auto count = static_cast<float>(objects.size());
    ItemPool* pool = Pool();
    for (std::size_t k = 0; k < objects.size(); ++k)
    {
        Engine::SceneObject* line = World().FindObject(objects[k]);
        if (line == nullptr)
            continue;
        if (GridTransit* transit = Transit(*line))
            transit->WaveOut(static_cast<float>(k), count, dir, Engine::EaseType::InSine, animationSpeed,
                             delayScale);
        FadeOut(*line);
        // Without a usable pool the world destroys the line directly, after the same delay, so
        // lines are not left behind.
        if (pool != nullptr)
            pool->ReleaseGridLines(*line, ReleaseDelay);
        else
            World().Destroy(*line, ReleaseDelay);
    }
    objects.clear();
}

// Uses the same i + j over the point count as the appear wave, so the points leave in the diagonal
// order in which they came.
void LatticeView::DestroyGridPoints(glm::vec3 dir, float animationSpeed, float delayScale)
{
    const auto count = static_cast<float>(_gridPoints.size());
    for (int i = 0; i < _gridPointRows; ++i)
    {
        for (int j = 0; j < _gridPointColumns; ++j)
        {
            Engine::SceneObject* point = World().FindObject(
                _gridPoints[static_cast<std::size_t>(i) * static_cast<std::size_t>(_gridPointColumns) +
                            static_cast<std::size_t>(j)]);
            if (point == nullptr)
                continue;
            if (GridTransit* transit = Transit(*point))
                transit->WaveOut(static_cast<float>(i + j), count, dir, Engine::EaseType::InSine,
                                 animationSpeed, delayScale);
            FadeOut(*point);
            World().Destroy(*point, ReleaseDelay);
        }
    }
    // Let go of the points too, so a second DestroyGrid does not send them off again.
    _gridPoints.clear();
    _gridPointRows = 0;
    _gridPointColumns = 0;
}

// The result holds only objects that still exist, so it can be shorter than ids and its positions
// need not match the stored [row, column] order. The pointers are good for immediate use; the ids
// are what the lattice keeps.
std::vector<Engine::SceneObject*> LatticeView::Resolve(const std::vector<Engine::ObjectId>& ids) const
{
    std::vector<Engine::SceneObject*> objects;
    objects.reserve(ids.size());
    for (const Engine::ObjectId id : ids)
    {
        if (Engine::SceneObject* object = World().FindObject(id))
            objects.push_back(object);
    }
    return objects;
}

// True when no stored id leads to a living object. Empty lists count as empty too, since all_of is
// true for an empty range.
bool LatticeView::IsEmpty() const
{
    const auto gone = [this](Engine::ObjectId id) { return World().FindObject(id) == nullptr; };
    return std::all_of(_gridLinesHorizontal.begin(), _gridLinesHorizontal.end(), gone) &&
           std::all_of(_gridLinesVertical.begin(), _gridLinesVertical.end(), gone) &&
           std::all_of(_gridPoints.begin(), _gridPoints.end(), gone);
}

} // namespace View::Game
