// Runs before the game's main(): the player's data folder on IndexedDB, loaded first.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/tarvex';
  var storage = { dirty: false, syncing: false, syncs: 0, loaded: false };
  Module.tarvexStorage = storage;
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  // Every finished save ends with a rename of its temporary file; a plain write closes its file.
  var inFolder = function (path) { return typeof path === 'string' && path.indexOf(folder + '/') === 0; };
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var result = rename.apply(FS, arguments);
    if (inFolder(newPath)) storage.dirty = true;
    return result;
  };
  var close = FS.close;
  FS.close = function (stream) {
    var written = stream && (stream.flags & 3) !== 0 && inFolder(stream.path);
    var result = close.apply(FS, arguments);
    if (written) storage.dirty = true;
    return result;
  };
  // A file kept open (the analytics' event log) is written without being closed.
  var write = FS.write;
  FS.write = function (stream) {
    var result = write.apply(FS, arguments);
    if (stream && inFolder(stream.path)) storage.dirty = true;
    return result;
  };
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    var result = unlink.apply(FS, arguments);
    if (inFolder(path)) storage.dirty = true;
    return result;
  };
  // Copies the folder to IndexedDB when something was written since the last copy began, one copy
  // at a time; the game asks after every frame, the page when it is hidden or closed (then no
  // frames come).
  storage.sync = function () {
    if (!storage.dirty || storage.syncing) return;
    storage.dirty = false;
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) {
        storage.dirty = true; // tried again on the next frame
        console.warn('Tarvex: the saved files could not be stored in the browser: ' + error);
        return;
      }
      storage.syncs += 1;
      // Written while this copy ran: copy again.
      if (storage.dirty && document.visibilityState === 'hidden') storage.sync();
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storage.sync();
  });
  window.addEventListener('pagehide', function () { storage.sync(); });
  addRunDependency('tarvex-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Tarvex: the saved files could not be read from the browser: ' + error);
    storage.loaded = true;
    removeRunDependency('tarvex-data');
  });
});
