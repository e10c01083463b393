// The game's saved files (settings store, courses saved by the editor) live in
// SDL's preference folder /libsdl, kept in the browser's IndexedDB: read back
// before the game starts, written out after every change the game reports.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('saved-files');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('discfall: saved files could not be read: ' + error);
    }
    removeRunDependency('saved-files');
  });
});

// One write-out at a time; changes made during one start another after it.
Module.savedFiles = { writing: false, again: false, written: 0, failed: 0 };
Module.persistFiles = function () {
  var state = Module.savedFiles;
  if (state.writing) {
    state.again = true;
    return;
  }
  state.writing = true;
  state.again = false;
  FS.syncfs(false, function (error) {
    state.writing = false;
    if (error) {
      state.failed += 1;
      console.warn('discfall: saved files could not be written: ' + error);
    } else {
      state.written += 1;
    }
    if (state.again) {
      Module.persistFiles();
    }
  });
};
// True when every reported change has reached IndexedDB.
Module.filesSettled = function () {
  return !Module.savedFiles.writing && !Module.savedFiles.again;
};
