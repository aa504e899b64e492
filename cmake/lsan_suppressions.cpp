// The GL driver, the display connection and the system bus keep allocations until the process
// ends; they are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libdbus\nleak:libSDL2\nleak:libEGL_mesa\n"
           "leak:libglapi\nleak:libX11\nleak:libxcb\nleak:libGLX_mesa\nleak:libfontconfig\n";
}

// The checker cannot size the thread-local blocks of the libraries the driver loads on this
// C library: it read a stray size from one and crashed at exit. Only those libraries' blocks
// go unscanned; ours are static and still are.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
