# The browser page of the game (included by apps/zoomix for the web build): zoomix.js and
# zoomix.wasm, zoomix.data with the content tables, the baked assets and the fonts, and index.html,
# all in ZOOMIX_WEB_OUT (build/web). The assets are the ones a desktop build baked
# (ZOOMIX_WEB_ASSETS, `make web` bakes them with the release preset first); the fonts are copied
# from Debian's font packages.
set(ZOOMIX_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the browser page is written")
set(ZOOMIX_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH "Baked assets packed into the page")
if(NOT EXISTS "${ZOOMIX_WEB_ASSETS}/atlases")
  message(FATAL_ERROR "The browser page packs baked assets: bake them first (`make web` does: "
                      "cmake --build --preset release --target assets), missing ${ZOOMIX_WEB_ASSETS}/atlases")
endif()

# The fonts of every language (engine/web/FontLookupWeb.cpp names them).
set(web_fonts
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
set(fonts_dir "${CMAKE_CURRENT_BINARY_DIR}/web-fonts")
set(ZOOMIX_WEB_FONTS "${fonts_dir}" CACHE INTERNAL "The fonts the browser pages pack")
set(fonts_stamp "${fonts_dir}/.copied")
add_custom_command(OUTPUT ${fonts_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_fonts} ${fonts_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${fonts_stamp}
  DEPENDS ${web_fonts}
  COMMENT "Copying the page's fonts from Debian's font packages"
  VERBATIM)
add_custom_target(web_fonts ALL DEPENDS ${fonts_stamp})
add_dependencies(zoomix web_fonts)

set(web_dir "${PROJECT_SOURCE_DIR}/engine/web")
file(GLOB_RECURSE web_packed CONFIGURE_DEPENDS "${ZOOMIX_WEB_ASSETS}/*" "${PROJECT_SOURCE_DIR}/content/*")
set_target_properties(zoomix PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${ZOOMIX_WEB_OUT}"
  LINK_DEPENDS "${web_dir}/zoomix-pre.js;${web_packed};${fonts_stamp}")
target_link_options(zoomix PRIVATE
  -O2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=8388608
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL 2.26 calls two runtime helpers this emscripten leaves out unless asked; read from a file,
  # since a "$" does not survive the build tool's command line.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-funcs.json"
  "SHELL:--pre-js ${web_dir}/zoomix-pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${ZOOMIX_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${fonts_dir}@/assets/fonts"
  "SHELL:--exclude-file *.baked")
add_custom_command(TARGET zoomix POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_dir}/index.html ${ZOOMIX_WEB_OUT}/index.html
  VERBATIM)
