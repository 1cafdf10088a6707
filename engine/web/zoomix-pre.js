// The page side of the browser build, run before the game starts (linked with --pre-js).
//
// Saves: the data folder ($XDG_DATA_HOME/zoomix) lives in the browser's IndexedDB through
// emscripten's IDBFS. It is read in before main() runs (a run dependency holds the start), and
// copied back after every file change the game makes (engine/web/WebStorage.cpp calls
// Module.zoomixSyncStorage). One copy runs at a time; changes during a copy queue one more.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/persistent';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('zoomix-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('zoomix: cannot read the saved game from the browser storage: ' + err);
    removeRunDependency('zoomix-storage');
  });
});

Module.zoomixStorage = { syncing: false, again: false, synced: 0, failed: 0 };
Module.zoomixSyncStorage = function () {
  var state = Module.zoomixStorage;
  if (state.syncing) {
    state.again = true;
    return;
  }
  state.syncing = true;
  FS.syncfs(false, function (err) {
    state.syncing = false;
    if (err) {
      state.failed++;
      console.error('zoomix: cannot keep the saved game in the browser storage: ' + err);
    } else {
      state.synced++;
    }
    if (state.again) {
      state.again = false;
      Module.zoomixSyncStorage();
    }
  });
};
// True when every change so far is in IndexedDB (the browser test waits for it before a reload).
Module.zoomixStorageIdle = function () {
  return !Module.zoomixStorage.syncing && !Module.zoomixStorage.again;
};
