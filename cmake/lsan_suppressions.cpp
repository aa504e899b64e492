// The GL driver, the display connection and the system bus keep allocations until the process
// ends; they are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libdbus\nleak:libSDL2\nleak:libEGL_mesa\n"
           "leak:libglapi\nleak:libX11\nleak:libxcb\nleak:libGLX_mesa\nleak:libfontconfig\n";
}
