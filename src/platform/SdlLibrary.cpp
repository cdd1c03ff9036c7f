/*
 * Ties SDL's global start-up and shutdown to object lifetimes; subsystem objects must be gone
 * before SdlLibrary is.
 */
#include "platform/SdlLibrary.h"

#include "platform/PlatformError.h"

#include <SDL.h>
#include <string>

namespace Platform
{

SdlLibrary::SdlLibrary()
{
    SDL_SetMainReady();
}

SdlLibrary::~SdlLibrary()
{
    SDL_Quit();
}

SdlSubsystem::SdlSubsystem(std::uint32_t flags, std::string_view what) : _flags(flags)
{
    if (SDL_InitSubSystem(flags) != 0)
    {
        throw PlatformError(std::string(what) + ": " + SDL_GetError());
    }
}

SdlSubsystem::~SdlSubsystem()
{
    // Zero marks a moved-from object, whose subsystem now belongs to another.
    if (_flags != 0)
    {
        SDL_QuitSubSystem(_flags);
    }
}

} // namespace Platform
