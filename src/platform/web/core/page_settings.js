// Runs before the game: the settings file the serving host hands out (its backend's key) is
// written where the game looks for settings beside its assets, with the page's own origin as
// the backend and the distribution host, so the game talks to the host that served it. A page
// served without one plays offline.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  addRunDependency("solvane-settings");
  fetch("settings.cfg", { cache: "no-store" }).then(function(reply) {
    return reply.ok ? reply.text() : null;
  }).catch(function() { return null; }).then(function(served) {
    if (served !== null) {
      FS.writeFile("/settings.cfg", "online/base_url = " + location.origin + "\n" +
                   "distribution/host = " + location.host + "\n" + served);
    }
    removeRunDependency("solvane-settings");
  });
});
