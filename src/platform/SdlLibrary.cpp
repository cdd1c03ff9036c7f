#include "platform/SdlLibrary.h"

#include "platform/PlatformError.h"

#include <SDL.h>

#include <string>

namespace Platform {

SdlLibrary::SdlLibrary() { SDL_SetMainReady(); }

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

SdlSubsystem::SdlSubsystem(std::uint32_t flags) : _flags(flags) {
  if (SDL_InitSubSystem(flags) != 0) {
    throw PlatformError(SDL_GetError());
  }
}

SdlSubsystem::~SdlSubsystem() { SDL_QuitSubSystem(_flags); }

}  // namespace Platform
