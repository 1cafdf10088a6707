# The browser build (preset `web`, `make web`): the same game compiled by Debian's emscripten.
# The libraries come from scripts/bootstrap-web (build/web-deps/prefix); header-only libraries are
# the desktop's own Debian packages, seen through a folder of links so that the rest of
# /usr/include stays out of the browser build. This file defines the same targets the desktop
# build finds with find_package and pkg-config, so every CMakeLists.txt stays as it is.
set(ZOOMIX_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built by scripts/bootstrap-web")
if(NOT EXISTS "${ZOOMIX_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The browser build needs its libraries: run scripts/bootstrap-web (missing ${ZOOMIX_WEB_PREFIX}/lib/libSDL2.a)")
endif()

# What the browser toolchain's C++ library lacks (<coroutine>, bit_cast, floating-point charconv).
set(web_compat "${PROJECT_SOURCE_DIR}/engine/web/compat")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-isystem ${web_compat}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${web_compat}/WebCompat.h>")
# Content errors and bad saves are reported through exceptions: the browser build catches them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Routines hand over from one coroutine to the next by a tail call (symmetric transfer), which
# WebAssembly has only with its tail-call feature (every current browser engine has it).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir nlohmann CLI)
  if(NOT EXISTS "${web_headers}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS "${web_headers}/httplib.h")
  file(CREATE_LINK "/usr/include/httplib.h" "${web_headers}/httplib.h" SYMBOLIC)
endif()

function(zoomix_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFS})
endfunction()

set(deps "${ZOOMIX_WEB_PREFIX}")
zoomix_web_target(nlohmann_json::nlohmann_json INCLUDES "${web_headers}")
zoomix_web_target(CLI11::CLI11 INCLUDES "${web_headers}")
zoomix_web_target(SDL2::SDL2 INCLUDES "${deps}/include/SDL2" "${deps}/include" LIBS "${deps}/lib/libSDL2.a")
zoomix_web_target(PkgConfig::SDL2_IMAGE INCLUDES "${deps}/include/SDL2" LIBS "${deps}/lib/libSDL2_image.a" SDL2::SDL2)
zoomix_web_target(PkgConfig::SDL2_TTF INCLUDES "${deps}/include/SDL2"
  LIBS "${deps}/lib/libSDL2_ttf.a" "${deps}/lib/libfreetype.a" "${deps}/lib/libpng16.a" "${deps}/lib/libz.a" SDL2::SDL2)
zoomix_web_target(PkgConfig::SDL2_MIXER INCLUDES "${deps}/include/SDL2" LIBS "${deps}/lib/libSDL2_mixer.a" SDL2::SDL2)
zoomix_web_target(PkgConfig::LUA INCLUDES "${deps}/include/lua5.4" LIBS "${deps}/lib/liblua5.4.a")
# The browser has no fontconfig (engine/web/FontLookupWeb.cpp reads a table of packed fonts), no
# session bus (platform/web has the notifier) and no cpp-httplib connection (platform/web).
zoomix_web_target(PkgConfig::FONTCONFIG)
zoomix_web_target(PkgConfig::DBUS)
zoomix_web_target(PkgConfig::HTTPLIB INCLUDES "${web_headers}")
zoomix_web_target(Threads::Threads)

# Desktop-only sources, left out of the browser build; engine/web and platform/web stand in.
set(ZOOMIX_WEB_SKIP
  "/engine/ui/FontLookupFontconfig\\.cpp$"
  "/engine/render/AssetArrivalLocal\\.cpp$"
  "/platform/notifications/DesktopNotifier\\.cpp$"
  "/platform/backend/BackendConnection\\.cpp$")
