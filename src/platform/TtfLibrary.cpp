// Apart from SdlLibrary.cpp, so that a program that opens only a window links no text library.
#include "platform/PlatformError.h"
#include "platform/SdlLibrary.h"

#include <SDL_ttf.h>
#include <string>

namespace Platform
{

TtfLibrary::TtfLibrary()
{
    if (TTF_Init() != 0)
    {
        throw PlatformError(std::string("Cannot start the text renderer: ") + TTF_GetError());
    }
}

TtfLibrary::~TtfLibrary()
{
    TTF_Quit();
}

} // namespace Platform
