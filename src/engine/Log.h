#pragma once

#include <string_view>

// The engine log. Everything goes to spdlog's default logger, which the board model logs to as well,
// so all messages of a run land in one place. Texts pass through unchanged: no prefix, no formatting.
namespace Engine::Log
{

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

} // namespace Engine::Log
