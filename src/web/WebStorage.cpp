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
        const storage = Module.tarvexStorage;
        if (!storage || !storage.dirty || storage.syncing)
            return;
        storage.dirty = false;
        storage.syncing = true;
        FS.syncfs(
            false, function(error) {
                storage.syncing = false;
                if (error)
                {
                    // Kept dirty: the next frame tries again.
                    storage.dirty = true;
                    console.warn('Tarvex: the saved files could not be stored in the browser: ' + error);
                    return;
                }
                storage.syncs += 1;
            });
    });
}

int FinishedSyncs()
{
    return EM_ASM_INT({ return Module.tarvexStorage ? Module.tarvexStorage.syncs : 0; });
}

} // namespace Web::WebStorage
