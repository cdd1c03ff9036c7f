#pragma once

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <string>

namespace View::Items
{
class ArcView;
class FieldView;
class NodeView;
} // namespace View::Items

namespace View::Game
{

// Makes a board's view objects from their templates and takes them away again. It keeps no pool
// of unused objects: every request is a fresh copy of its template, made as a root object at the
// template's placement, and every release destroys the object with everything below it after the
// given delay (the disappear animations run meanwhile).
//
// The templates are settings of the scene. The grid point template is read by the lattice itself.
class ItemPool final : public Engine::Behaviour
{
public:
    explicit ItemPool(Engine::SceneObject& owner) : Behaviour(owner) {}

    Engine::Template NodeTemplate;
    Engine::Template ArcTemplate;
    Engine::Template FieldTemplate;
    Engine::Template GridLineTemplate;
    Engine::Template GridPointTemplate;

    // A new node, field or arc view: a copy of its template, a root at the template's placement.
    // Null, with the error logged, when the template does not make that view.
    Items::NodeView* GetNode();
    Items::FieldView* GetField();
    Items::ArcView* GetArc();

    // A new copy of the grid line template.
    Engine::SceneObject& GetGridLine() { return Copy(GridLineTemplate); }
    // Destroys a grid line (or any object) and its descendants delay seconds from now.
    void ReleaseGridLines(Engine::SceneObject& object, float delay) { Release(object, delay); }

    // A new copy of source, a root at the template's placement. An unset template gives an empty
    // object, with a warning.
    Engine::SceneObject& Copy(const Engine::Template& source);
    // A new copy of source and its component T (a node, field or arc view). When the copy lacks
    // one, the error is logged, the copy destroyed, and the result is nullptr.
    template <typename T> T* CopyWith(const Engine::Template& source)
    {
        Engine::SceneObject& copy = Copy(source);
        if (T* component = copy.GetComponent<T>())
            return component;
        Engine::Log::Error("ItemPool: the template \"" + source.Name() +
                           "\" does not make the view it is set for");
        World().Destroy(copy);
        return nullptr;
    }

    // Destroys the object and its descendants delay seconds from now.
    void Release(Engine::SceneObject& object, float delay);
    // Destroys the view's object and its descendants delay seconds from now.
    template <typename T> void Release(T& view, float delay) { Release(view.Owner(), delay); }
};

} // namespace View::Game
