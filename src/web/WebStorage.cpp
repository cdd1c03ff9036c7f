/*
 * Names the data folder and passes Sync() on to the page's storage object, if it exists.
 */
#include "web/WebStorage.h"

#include <emscripten/emscripten.h>

namespace Web::WebStorage
{

const std::string& DataFolder()
{
    static const std::string folder = "/tarvex";
    return folder;
}

void Sync()
{
    EM_ASM({
        if (Module.tarvexStorage)
            Module.tarvexStorage.sync();
    });
}

} // namespace Web::WebStorage
