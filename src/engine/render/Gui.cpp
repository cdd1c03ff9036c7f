/*
 * Writes each label into the next slot, reusing text buffers left from earlier frames before
 * growing the vector.
 */
#include "engine/render/Gui.h"

namespace Engine
{

void Gui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style)
{
    if (_count == _labels.size())
        _labels.emplace_back();
    GuiLabel& label = _labels[_count++];
    label.Rect = rect;
    label.Text.assign(text.data(), text.size());
    label.Style = style;
}

} // namespace Engine
