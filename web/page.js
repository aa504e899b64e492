// The page around the game: where this build's files are, what the page says while the game
// loads or after it stopped, asking before a tab closes mid-save, and the service worker that
// keeps the build for play without a network. The game takes nothing from the page address but
// a challenge ("mode" and "runner"), which it reads itself: a link cannot drive it.
var Module = (function() {
  // Every file of a build sits in a folder named after its hash, beside this script.
  var buildFolder = new URL(".", document.currentScript.src).href;
  var canvas = document.getElementById("canvas");
  var statusLine = document.getElementById("status");
  canvas.addEventListener("contextmenu", function(event) { event.preventDefault(); });
  // A phone's browser gives the game its whole screen at the first tap, where it allows that.
  canvas.addEventListener("pointerup", function askForFullScreen(event) {
    if (event.pointerType !== "touch") return;
    canvas.removeEventListener("pointerup", askForFullScreen);
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" }).catch(function() {});
  });

  var game = {
    canvas: canvas,
    arguments: [],
    locateFile: function(path) { return buildFolder + path; },
    // The game decodes its own images and sounds; the browser's decoders would only hold copies.
    noImageDecoding: true,
    noAudioDecoding: true,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
    setStatus: function(text) { if (!document.body.dataset.started) statusLine.textContent = text ? "Loading…" : ""; },
    onRuntimeInitialized: function() { statusLine.textContent = ""; document.body.dataset.started = "yes"; },
    onAbort: function() { statusLine.textContent = "The game stopped. Reload the page to play again."; },
    // A game that could not start, or a script that failed, says so over the page.
    solvaneStopped: function(status) {
      if (status !== 0) statusLine.textContent = "The game stopped (the browser’s console says why). Reload the page to play again.";
    }
  };

  // A save still on its way to the browser's storage is lost if the tab closes now: ask first.
  window.addEventListener("beforeunload", function(event) {
    if (game.solvaneSaving) { event.preventDefault(); event.returnValue = ""; }
  });

  // A worker that takes over from another means a new build is in the cache: the game says so
  // on its home screen (solvaneNewBuild), and a reload plays it.
  if ("serviceWorker" in navigator) {
    var controlled = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", function() {
      if (controlled) game.solvaneNewBuild = true;
      controlled = true;
    });
    navigator.serviceWorker.register("sw.js").catch(function(error) {
      console.warn("the game is not kept for play without a network:", error.message);
    });
  }
  return game;
})();
