// Runs before the game: the data folder ($XDG_DATA_HOME/solvane, as on a desktop) is mounted on
// IndexedDB and its saved files are loaded in, and the game starts only once they are there.
// BrowserFiles copies it back out after every save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var root = "/data";
  ENV.XDG_DATA_HOME = root;
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency("solvane-data-folder");
  FS.syncfs(true, function(error) {
    if (error) console.warn("the saved data could not be loaded from IndexedDB:", error);
    removeRunDependency("solvane-data-folder");
  });
});
