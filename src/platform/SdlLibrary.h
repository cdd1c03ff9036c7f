#pragma once

#include <cstdint>
#include <string_view>

namespace Platform
{

// SDL itself for the whole run: SDL_Quit when the last backend object is gone.
class SdlLibrary
{
public:
    SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary();
};

// One SDL subsystem (SDL_INIT_VIDEO, SDL_INIT_AUDIO, ...) held open for the owner's lifetime.
class SdlSubsystem
{
public:
    // Throws PlatformError "<what>: <SDL's reason>" when the subsystem cannot start.
    SdlSubsystem(std::uint32_t flags, std::string_view what);
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;
    SdlSubsystem(SdlSubsystem&& other) noexcept : _flags(other._flags) { other._flags = 0; }
    SdlSubsystem& operator=(SdlSubsystem&&) = delete;
    ~SdlSubsystem();

private:
    std::uint32_t _flags;
};

} // namespace Platform
