/*
 * Owning handles for SDL and SDL_mixer objects: each unique_ptr alias calls the library's matching
 * free function on reset or destruction, and skips it when null. The handles must go while their
 * library is still running.
 */
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <memory>

namespace Platform
{

struct SdlWindowDeleter
{
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
// Declare a context's owner after its window's, so that the context is destroyed first.
struct SdlGlContextDeleter
{
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
struct SdlSurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct MixChunkDeleter
{
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MixMusicDeleter
{
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
// SDL_GLContext is a plain pointer to an opaque context.
using SdlGlContextPtr = std::unique_ptr<void, SdlGlContextDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;
using MixMusicPtr = std::unique_ptr<Mix_Music, MixMusicDeleter>;

} // namespace Platform
