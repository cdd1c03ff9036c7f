#pragma once

#include <cstdint>

namespace Platform {

// SDL itself for the whole run: SDL_Quit when the last backend object is gone.
class SdlLibrary {
public:
  SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
  ~SdlLibrary();
};

// One SDL subsystem (SDL_INIT_VIDEO, SDL_INIT_AUDIO, ...) held open for the owner's lifetime.
class SdlSubsystem {
public:
  // Throws PlatformError with SDL's reason when the subsystem cannot start.
  explicit SdlSubsystem(std::uint32_t flags);
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  ~SdlSubsystem();

private:
  std::uint32_t _flags;
};

}  // namespace Platform
