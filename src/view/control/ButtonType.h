#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace View::Control
{

// What a menu button does when pressed; the navigation maps each value to its action on the level
// list. Stored as an int, so the values are fixed.
enum class ButtonType : int
{
    LevelSelect = 0,  // enter list mode, or leave it
    RestartLevel = 1, // rebuild the played level from its built-in layout
    Settings = 2,     // slide the settings panel in or out
    MusicToggle = 3,
    SfxToggle = 4,
    SeeOk = 5, // the offer panel: watch the video
    SeeNo = 6, // the offer panel: decline
};

inline constexpr std::size_t ButtonTypeCount = 7;

inline constexpr std::array<std::string_view, ButtonTypeCount> ButtonTypeNames{
    "LevelSelect", "RestartLevel", "Settings", "MusicToggle", "SfxToggle", "SeeOk", "SeeNo"};

// The value's name ("LevelSelect", ...); "?" for an int that names no button type.
constexpr std::string_view ToString(ButtonType type)
{
    const auto index = static_cast<std::size_t>(static_cast<int>(type));
    return static_cast<int>(type) >= 0 && index < ButtonTypeCount ? ButtonTypeNames[index] : "?";
}

// The button type stored as this int, or nullopt for an int that names none.
constexpr std::optional<ButtonType> ButtonTypeFromInt(int value)
{
    if (value < 0 || static_cast<std::size_t>(value) >= ButtonTypeCount)
        return std::nullopt;
    return static_cast<ButtonType>(value);
}

} // namespace View::Control
