// The test page's only difference from the game's own: its address carries the game's options.
// ?scene=run&seed=7 starts as `--scene run --seed 7`; a script comes as its text (?script=0 key
// Left…) and is written to a file of its own. A challenge's "mode" and "runner" are the game's to
// read, as on the real page. Options that name a file are not taken: even here a link must not
// have the game read or write in its storage. Never shipped: browser_test.py serves it.
(function() {
  var SCRIPT_FILE = "/tmp/page.script";
  var FILE_OPTIONS = ["data-dir", "settings", "screenshot"];
  var pageScript = null;
  var args = [];
  new URLSearchParams(location.search).forEach(function(value, key) {
    if (key === "mode" || key === "runner") return;
    if (FILE_OPTIONS.indexOf(key) >= 0) {
      console.warn("--" + key + " names a file and is not taken from the page address");
      return;
    }
    if (key === "script") {
      pageScript = value;
      args.push("--script", SCRIPT_FILE);
      return;
    }
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  Module.arguments = args;
  Module.preRun = [function() { if (pageScript !== null) FS.writeFile(SCRIPT_FILE, pageScript); }];
})();
