#pragma once

#include "engine/Color.h"

#include <glm/vec3.hpp>

// How the board's objects look: meshes, template scales and the colours that are the scene's own
// (the item colours are the definitions' and are set by the views). Sizes are in the units of the
// object each one hangs under: a node body is one unit across at node scale 1, a grid step is
// GameDef::Scaling of them.
namespace View::Scene::Look
{

// A calm, dark blue-grey behind everything.
inline constexpr Engine::Color Background = Engine::FromBytes(16, 21, 28);

// The node's turning part: a rounded box of one unit, the colour of its colorizer.
inline constexpr const char* NodeMesh = "RoundedCube";
inline constexpr glm::vec3 RotorScale{1.0f, 1.0f, 1.0f};

// An arc: a flat bridge, one unit long along x before the layout stretches it over the gap
// between two node bodies; narrower than a node and thinner still in depth.
inline constexpr const char* ArcMesh = "Cube";
inline constexpr glm::vec3 ArcScale{1.0f, 0.4f, 0.24f};

// A field: a flat slot a little wider than an arc, so the pulse of a free field frames where the
// arc will lie. Its glow ("_EmissionColor") starts black.
inline constexpr const char* FieldMesh = "Cube";
inline constexpr glm::vec3 FieldScale{1.0f, 0.5f, 0.06f};

// The lattice behind the board: thin lines and small points, a little lighter than the background
// once lit (the light adds a sheen of its own to faces turned towards the camera).
inline constexpr const char* GridLineMesh = "Cube";
inline constexpr Engine::Color GridLineColor = Engine::FromBytes(9, 13, 18);
inline constexpr const char* GridPointMesh = "Sphere";
inline constexpr glm::vec3 GridPointScale{0.2f, 0.2f, 0.2f};
inline constexpr Engine::Color GridPointColor = Engine::FromBytes(34, 46, 60);

// The mark of a level won before: a tick of two bars on the final node's face, built upright and
// turned 45 degrees by the node view.
inline constexpr Engine::Color MarkColor = Engine::FromBytes(244, 248, 236);
inline constexpr float MarkBarWidth = 0.12f;
inline constexpr float MarkBarDepth = 0.12f;
inline constexpr float MarkLongArm = 0.5f;
inline constexpr float MarkShortArm = 0.25f;

// Where the main camera stands and how far it sees; boards lie around the origin and fly in from
// WaveInTravel behind it.
inline constexpr glm::vec3 CameraPosition{0.0f, 0.0f, -40.0f};
inline constexpr float CameraFarClip = 200.0f;
inline constexpr float CameraSize = 10.0f;

} // namespace View::Scene::Look
