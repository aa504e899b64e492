// Runs before the game: the settings file the serving host hands out (its backend's key) is
// written where the game looks for settings beside its assets, with the page's own origin as
// the backend and the distribution host, so the game talks to the host that served it. Without
// a network the copy kept from the last visit is used, so the online features say they are
// offline, as on a desktop; a page never served one plays offline.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var KEPT = "solvane-served-settings";
  addRunDependency("solvane-settings");
  fetch("settings.cfg", { cache: "no-store" }).then(function(reply) {
    return reply.ok ? reply.text() : null;
  }).catch(function() { return undefined; }).then(function(served) {
    try {
      if (typeof served === "string") localStorage.setItem(KEPT, served);
      else if (served === undefined) served = localStorage.getItem(KEPT);
    } catch (error) {
      // Storage turned off: the settings of this visit are still used.
    }
    if (typeof served === "string") {
      FS.writeFile("/settings.cfg", "online/base_url = " + location.origin + "\n" +
                   "distribution/host = " + location.host + "\n" + served);
    }
    removeRunDependency("solvane-settings");
  });
});
