# Configure-check results of harfbuzz for the browser build (Debian's Emscripten, the pinned
# source version), recorded from a full configure by MAZEGAME_WEB_RECORD_CHECKS=1 scripts/build-web
# (with build-web/cache/ removed); given to CMake with -C so the checks are not run again.
set(COMPILER_SUPPORTS_CXX11 "1" CACHE INTERNAL "")
set(CXX_SUPPORTS_FLAG_BSYMB_FUNCS "1" CACHE INTERNAL "")
set(HAVE_ATEXIT "1" CACHE INTERNAL "")
set(HAVE_FT_DONE_MM_VAR "1" CACHE INTERNAL "")
set(HAVE_FT_GET_VAR_BLEND_COORDINATES "1" CACHE INTERNAL "")
set(HAVE_FT_SET_VAR_BLEND_COORDINATES "1" CACHE INTERNAL "")
set(HAVE_GETPAGESIZE "1" CACHE INTERNAL "")
set(HAVE_ISATTY "1" CACHE INTERNAL "")
set(HAVE_MMAP "1" CACHE INTERNAL "")
set(HAVE_MPROTECT "1" CACHE INTERNAL "")
set(HAVE_STDBOOL_H "1" CACHE INTERNAL "")
set(HAVE_SYSCONF "1" CACHE INTERNAL "")
set(HAVE_SYS_MMAN_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
