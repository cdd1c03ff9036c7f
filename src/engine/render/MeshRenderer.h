#pragma once

#include "engine/render/Renderer.h"

#include <string>
#include <utility>

namespace Engine
{

// A mesh drawn with the renderer's material. The mesh is named; the backend knows the shapes
// "Cube", "RoundedCube", "Sphere", "Cylinder" (along y, one unit high) and "Quad" (in the x-y
// plane, facing the camera), each one unit across at scale 1 and centred on the origin.
class MeshRenderer : public Renderer
{
public:
    explicit MeshRenderer(SceneObject& owner, std::string mesh = "Cube")
        : Renderer(owner, ComponentKind::MeshRenderer), _mesh(std::move(mesh))
    {
    }

    const std::string& Mesh() const { return _mesh; }
    void SetMesh(std::string mesh) { _mesh = std::move(mesh); }

private:
    std::string _mesh;
};

} // namespace Engine
