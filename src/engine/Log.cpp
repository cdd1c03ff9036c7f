#include "engine/Log.h"

#include <spdlog/spdlog.h>

namespace Engine::Log
{

namespace
{
void Write(spdlog::level::level_enum level, std::string_view text)
{
    // The text goes out as it stands: it is the message, never a format pattern.
    spdlog::default_logger_raw()->log(level, spdlog::string_view_t{text.data(), text.size()});
}
} // namespace

void Info(std::string_view text)
{
    Write(spdlog::level::info, text);
}
void Warning(std::string_view text)
{
    Write(spdlog::level::warn, text);
}
void Error(std::string_view text)
{
    Write(spdlog::level::err, text);
}

} // namespace Engine::Log
