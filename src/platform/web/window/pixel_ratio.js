// The canvas is drawn at the device's pixel ratio, up to 2: a phone's screen at 2.6 or 3 would
// have the GPU fill 1.7 to 2.3 times the pixels for a picture the eye hardly tells apart, and
// fill rate is what a phone runs out of first. SDL sizes the canvas by this ratio.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var MAX_PIXEL_RATIO = 2;
    return Math.min((typeof devicePixelRatio === "number" && devicePixelRatio) || 1, MAX_PIXEL_RATIO);
  }
});
