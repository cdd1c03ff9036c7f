/*
 * Evaluates easing curves through the inline code in EaseCurves.h and converts between EaseType
 * values and names, both directions sharing one table.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurves.h"

#include <array>

namespace Engine::Eases
{
namespace
{

// Indexed by enumerator value, so the order must match EaseType; a missing entry would still
// compile and leave the last name empty.
constexpr std::array<std::string_view, EaseTypeCount> Names{
    "Linear",    "InSine",     "OutSine",      "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",     "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",     "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBounce",   "OutBounce",    "InOutBounce", "InBack",    "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic", "Spring",      "Shake",
};

} // namespace

float Evaluate(EaseType type, float t)
{
    return Curves::Evaluate(type, t);
}

std::string_view Name(EaseType type)
{
    const auto index = static_cast<std::size_t>(type);
    // An out-of-range value, such as 40 cast to EaseType, gives an empty view.
    return index < Names.size() ? Names[index] : std::string_view{};
}

std::optional<EaseType> FromName(std::string_view name)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
    {
        // "InQuad" matches at index 4, which casts straight back to its enumerator.
        if (Names[i] == name)
            return static_cast<EaseType>(i);
    }
    return std::nullopt;
}

} // namespace Engine::Eases
