// The page's glue, run inside bellstrike.js before the program starts: the saved data folder on
// IndexedDB, and copying it back there after each durable write.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The program starts only once what the last visit saved has been read back.
  addRunDependency('bellstrike-saved-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Bellstrike: the saved data could not be read: ' + error);
    removeRunDependency('bellstrike-saved-data');
  });
});

(function () {
  var running = false;
  var again = false;
  // One copy at a time; asks that come meanwhile make one more copy afterwards.
  Module.bellstrikeSync = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('Bellstrike: the saved data could not be stored: ' + error);
      Module.bellstrikeSyncCount = (Module.bellstrikeSyncCount || 0) + 1;
      if (again) {
        again = false;
        Module.bellstrikeSync();
      }
    });
  };
  // True while a write is not yet in IndexedDB.
  Module.bellstrikeSyncPending = function () {
    return running || again;
  };
})();
