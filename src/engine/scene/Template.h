#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Engine
{

class SceneObject;

// A recipe that builds a fresh object tree: World::Instantiate makes an empty root object named after
// the template and hands it to the recipe, which sets its placement, adds components and children.
// Behaviours of the new tree are awoken only after the recipe has finished.
class Template
{
public:
    using Recipe = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const { return static_cast<bool>(_recipe); }
    void Build(SceneObject& root) const
    {
        if (_recipe)
            _recipe(root);
    }

private:
    std::string _name;
    Recipe _recipe;
};

} // namespace Engine
