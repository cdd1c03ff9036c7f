#pragma once

#include <string>

namespace Web
{

// The player's files in the browser: the data folder is an IndexedDB-backed file system (IDBFS)
// mounted and loaded by the page before the game starts (see pre.js). Every finished write there
// ends with a rename (the crash-safe temporary file), which the page notes; Sync() then has the
// folder copied to IndexedDB, once at a time, again if more was written meanwhile (the page also
// copies when it is hidden or closed), so a reload or a closed tab keeps the progress. The page's
// tests wait on the count of finished copies, Module.tarvexStorage.syncs.
namespace WebStorage
{

// "/tarvex", where the page mounts the folder.
const std::string& DataFolder();
// Starts copying the folder to IndexedDB when something was written since the last copy began
// and no copy runs; called once a frame, after the frame's writes.
void Sync();

} // namespace WebStorage
} // namespace Web
