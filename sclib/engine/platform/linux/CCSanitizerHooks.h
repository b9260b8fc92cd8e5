// Leak-checker settings for sanitizer builds of programs that open the GL view. Include this
// header once per program, from the file that holds main(); other builds ignore the hooks.
#pragma once

// Mesa's rasteriser threads keep dynamically loaded thread-local storage that the leak checker
// crashes on while scanning at exit ("Tracer caught signal 11"), so thread-local storage is not
// scanned. Mesa, SDL, fontconfig and the dynamic loader keep process-lifetime allocations that
// would then read as leaks; so do GLib, GTK and WebKit, which the operator package's toolkit
// loads; our own leaks still fail the run. scripts/test, whose rasteriser draws in the calling
// thread, turns the scan of thread-local storage back on (LSAN_OPTIONS).
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:libGLESv1_CM\nleak:libgallium\nleak:swrast_dri\n"
           "leak:libLLVM\nleak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libX11\n"
           "leak:libglapi\nleak:libexpat\nleak:libopenal\n"
           "leak:_dl_map_object_deps\nleak:add_to_global_resize\nleak:_dl_allocate_tls\n"
           "leak:*tls_get_addr*\nleak:_dlerror_run\nleak:_dl_exception_create\n"
           "leak:libglib-2.0\nleak:libgobject-2.0\nleak:libgio-2.0\nleak:libgmodule-2.0\nleak:libgtk-3\n"
           "leak:libgdk-3\nleak:libgdk_pixbuf\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\n"
           "leak:libatk\nleak:libepoxy\nleak:libpixman\nleak:libxkbcommon\nleak:libwebkit2gtk\n"
           "leak:libjavascriptcoregtk\nleak:libgstreamer\nleak:libsoup\nleak:librsvg\nleak:libfribidi\n"
           "leak:libcrypto\n";
}
