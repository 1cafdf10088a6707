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

// The atlas pages and world backgrounds are a package of their own (zoomix-later.data), fetched once
// the game runs, so the splash shows before they are in; the loading scene waits for them
// (engine/web/AssetArrivalWeb.cpp asks zoomixLaterReady). With --skip-splash, which starts in the
// gameplay scene with every atlas read at once, the start waits for them too.
Module.zoomixLater = { state: 'none' };  // none, loading, loaded, failed
function zoomixFetchLater(holdStart) {
  var later = Module.zoomixLater;
  later.state = 'loading';
  if (holdStart) addRunDependency('zoomix-later');
  var script = document.createElement('script');
  script.src = 'zoomix-later.js';
  script.onload = function () {
    later.state = 'loaded';
    if (holdStart) {
      // Before the start, the package hands its unpacking to preRun, whose turn has passed.
      while (Module.preRun.length) Module.preRun.shift()();
      removeRunDependency('zoomix-later');
    }
  };
  script.onerror = function () {
    later.state = 'failed';
    console.error('zoomix: cannot fetch zoomix-later.js: the atlases and backgrounds are missing');
    if (holdStart) removeRunDependency('zoomix-later');
  };
  document.body.appendChild(script);
}
// emscripten's packager reports a failed download of the data by throwing from the request's
// callback: seen here as the page's error event naming the file.
window.addEventListener('error', function (event) {
  if (Module.zoomixLater.state === 'none' || !/zoomix-later\.data/.test(String(event.message))) return;
  Module.zoomixLater.state = 'failed';
  console.error('zoomix: cannot fetch zoomix-later.data (' + event.message + '): the atlases and backgrounds are missing');
});
// True once the package is unpacked (no run dependency left), or when it could not be fetched (the
// game then draws placeholders, each one logged, rather than waiting for ever).
Module.zoomixLaterReady = function () {
  var state = Module.zoomixLater.state;
  return state === 'failed' || (state === 'loaded' && runDependencies === 0);
};
if ((Module.arguments || []).indexOf('--skip-splash') >= 0) {
  Module.preRun.push(function () { zoomixFetchLater(true); });
} else {
  var zoomixRuntimeInitialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (zoomixRuntimeInitialized) zoomixRuntimeInitialized();
    // After main() has started: the package then unpacks as soon as it is in.
    setTimeout(function () { zoomixFetchLater(false); }, 0);
  };
}
