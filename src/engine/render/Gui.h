#pragma once

#include "engine/Color.h"
#include "engine/render/TextAlignment.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// A screen rectangle in pixels, measured from the top left of the screen (x right, y down), as
// screen layouts are written. Pointer positions use y up instead (see Input).
struct GuiRect
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

struct GuiStyle
{
    TextAlignment Alignment = TextAlignment::UpperLeft;
    int FontSize = 14;
    Color TextColor = Colors::Black;
};

struct GuiLabel
{
    GuiRect Rect;
    std::string Text;
    GuiStyle Style;
};

// Immediate-mode screen labels: behaviours call Label from OnGui each frame, and the backend draws
// what this frame asked for. The list is rebuilt every frame; its storage (text buffers included)
// is kept, so a steady set of labels allocates nothing.
class Gui
{
public:
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style);

    std::span<const GuiLabel> Labels() const { return {_labels.data(), _count}; }

    // Frame loop only: starts a new frame's list.
    void Clear() { _count = 0; }

private:
    std::vector<GuiLabel> _labels;
    std::size_t _count = 0;
};

} // namespace Engine
