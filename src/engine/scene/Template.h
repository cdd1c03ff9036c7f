#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <utility>

namespace Engine
{

class SceneObject;

// A recipe that builds a fresh object tree, the stand-in for a template object of the scene.
// World::Instantiate makes a root object named after the template, gives it the template's
// placement and hands it to the recipe, which adds components and children. The placement is
// readable without building a copy (the lattice reads a template's scale, for instance).
class Template
{
public:
    using Recipe = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}

    const std::string& Name() const { return _name; }
    // False for a template that was never given a recipe; copies of it are empty objects.
    bool IsValid() const { return static_cast<bool>(_recipe); }

    glm::vec3 LocalPosition() const { return _localPosition; }
    Template& SetLocalPosition(glm::vec3 position)
    {
        _localPosition = position;
        return *this;
    }
    glm::quat LocalRotation() const { return _localRotation; }
    Template& SetLocalRotation(const glm::quat& rotation)
    {
        _localRotation = rotation;
        return *this;
    }
    glm::vec3 LocalScale() const { return _localScale; }
    Template& SetLocalScale(glm::vec3 scale)
    {
        _localScale = scale;
        return *this;
    }

    void Build(SceneObject& root) const
    {
        if (_recipe)
            _recipe(root);
    }

private:
    std::string _name;
    Recipe _recipe;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

} // namespace Engine
