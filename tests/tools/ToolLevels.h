#pragma once

#include "core/game/Level.h"
#include "core/game/LevelParser.h"

#include <string>

namespace ToolTests
{

// One level written as it stands in a pack file, under "- name: ...", without the leading
// dash line: "nodes: [[0, 0], [2, 0]]\narcs: ...".
inline Core::Game::Level LevelFromYaml(const std::string& body, const std::string& name = "Test")
{
    std::string text = "levels:\n- name: " + name + "\n";
    std::size_t start = 0;
    while (start < body.size())
    {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        text += "  " + body.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return Core::Game::LevelParser::ParseLevelPack(text).Levels().front();
}

} // namespace ToolTests
