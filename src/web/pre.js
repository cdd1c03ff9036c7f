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
  var unlink = FS.unlink;
  FS.unlink = function (path) {
    var result = unlink.apply(FS, arguments);
    if (inFolder(path)) storage.dirty = true;
    return result;
  };
  addRunDependency('tarvex-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Tarvex: the saved files could not be read from the browser: ' + error);
    storage.loaded = true;
    removeRunDependency('tarvex-data');
  });
});
