# The browser page of the game (included by apps/zoomix for the web build): zoomix.js and
# zoomix.wasm, zoomix.data with the content tables, the baked assets and the fonts, and index.html,
# all in ZOOMIX_WEB_OUT (build/web). The assets are the ones a desktop build baked
# (ZOOMIX_WEB_ASSETS, `make web` bakes them with the release preset first), with the atlas pages
# reduced to palettes (tools/web/pack_assets.sh); the fonts come from Debian's font packages.
set(ZOOMIX_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the browser page is written")
set(ZOOMIX_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/release/assets" CACHE PATH "Baked assets packed into the page")
if(NOT EXISTS "${ZOOMIX_WEB_ASSETS}/atlases")
  message(FATAL_ERROR "The browser page packs baked assets: bake them first (`make web` does: "
                      "cmake --build --preset release --target assets), missing ${ZOOMIX_WEB_ASSETS}/atlases")
endif()

# Debian's Python, with python3-fonttools, for the fonts and emscripten's packager (a PATH may put
# another Python first).
set(ZOOMIX_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools, for the page's fonts and packages")

# The baked assets as packed: atlas pages in 256-colour palettes (ZOOMIX_WEB_QUANTIZE=OFF packs them
# as baked). Every baked file is an input, so a new bake packs again.
option(ZOOMIX_WEB_QUANTIZE "Reduce the page's atlas pages to 256-colour palettes" ON)
set(packed_dir "${CMAKE_CURRENT_BINARY_DIR}/web-assets")
set(ZOOMIX_WEB_PACKED_ASSETS "${packed_dir}" CACHE INTERNAL "The baked assets the browser pages pack")
set(packed_stamp "${CMAKE_CURRENT_BINARY_DIR}/web-assets.stamp")
set(pack_script "${PROJECT_SOURCE_DIR}/tools/web/pack_assets.sh")
if(ZOOMIX_WEB_QUANTIZE)
  set(pack_mode quantize)
else()
  set(pack_mode copy)
endif()
file(GLOB_RECURSE baked_files CONFIGURE_DEPENDS "${ZOOMIX_WEB_ASSETS}/*")
add_custom_command(OUTPUT ${packed_stamp}
  COMMAND bash ${pack_script} ${ZOOMIX_WEB_ASSETS} ${packed_dir} ${pack_mode}
  COMMAND ${CMAKE_COMMAND} -E touch ${packed_stamp}
  DEPENDS ${pack_script} ${baked_files}
  COMMENT "Packing the baked assets for the page (atlas pages: ${pack_mode})"
  VERBATIM)
# The atlases and backgrounds the first screens do not read: a package of their own, fetched once the
# game runs (engine/web/zoomix-pre.js), with emscripten's own packager.
find_file(ZOOMIX_FILE_PACKAGER file_packager.py PATHS "${EMSCRIPTEN_ROOT_PATH}/tools" /usr/share/emscripten/tools
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(later_js "${ZOOMIX_WEB_OUT}/zoomix-later.js")
add_custom_command(OUTPUT ${later_js} ${ZOOMIX_WEB_OUT}/zoomix-later.data
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOOMIX_WEB_OUT}
  COMMAND ${ZOOMIX_WEB_PYTHON} ${ZOOMIX_FILE_PACKAGER} ${ZOOMIX_WEB_OUT}/zoomix-later.data
          --preload ${packed_dir}/later@/assets --js-output=${later_js}
  DEPENDS ${packed_stamp} ${ZOOMIX_FILE_PACKAGER}
  COMMENT "Packing the pictures fetched after the start (zoomix-later.data)"
  VERBATIM)
add_custom_target(web_assets ALL DEPENDS ${packed_stamp} ${later_js})
add_dependencies(zoomix web_assets)

# The fonts of every language (engine/web/FontLookupWeb.cpp names them; the desktop finds the same
# ones through fontconfig), cut down to the characters the game can show (tools/web/subset_fonts.py):
# whole Latin, Vietnamese, Greek and Cyrillic ranges for Noto Sans; ASCII, Latin-1, kana and CJK
# punctuation for the CJK faces; and every character of the content tables and the game's sources.
set(noto_ranges 0020-024F,0300-036F,0370-03FF,0400-04FF,1E00-1EFF,2000-206F,20A0-20CF,2100-21FF,2200-22FF,25A0-25FF)
set(cjk_ranges 0020-007E,00A0-00FF,2000-206F,3000-30FF,FF00-FFEF)
set(noto /usr/share/fonts/truetype/noto)
set(cjk /usr/share/fonts/opentype/noto)
set(font_args
  --font NotoSans-Regular.ttf ${noto}/NotoSans-Regular.ttf - ${noto_ranges}
  --font NotoSans-Bold.ttf ${noto}/NotoSans-Bold.ttf - ${noto_ranges})
foreach(lang JP KR SC)
  foreach(weight Regular Bold)
    list(APPEND font_args --font NotoSansCJK${lang}-${weight}.otf ${cjk}/NotoSansCJK-${weight}.ttc "Noto Sans CJK ${lang}" ${cjk_ranges})
  endforeach()
endforeach()
set(web_font_files ${noto}/NotoSans-Regular.ttf ${noto}/NotoSans-Bold.ttf ${cjk}/NotoSansCJK-Regular.ttc
    ${cjk}/NotoSansCJK-Bold.ttc)
set(fonts_dir "${CMAKE_CURRENT_BINARY_DIR}/web-fonts")
set(ZOOMIX_WEB_FONTS "${fonts_dir}" CACHE INTERNAL "The fonts the browser pages pack")
set(fonts_stamp "${CMAKE_CURRENT_BINARY_DIR}/web-fonts.stamp")
set(font_script "${PROJECT_SOURCE_DIR}/tools/web/subset_fonts.py")
file(GLOB_RECURSE font_text CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*" "${PROJECT_SOURCE_DIR}/game/*"
     "${PROJECT_SOURCE_DIR}/engine/*")
add_custom_command(OUTPUT ${fonts_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${fonts_dir}
  COMMAND ${ZOOMIX_WEB_PYTHON} ${font_script} --out ${fonts_dir}
          --text ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/engine ${font_args}
  COMMAND ${CMAKE_COMMAND} -E touch ${fonts_stamp}
  DEPENDS ${web_font_files} ${font_script} ${font_text}
  COMMENT "Cutting the page's fonts from Debian's font packages down to the game's characters"
  VERBATIM)
add_custom_target(web_fonts ALL DEPENDS ${fonts_stamp})
add_dependencies(zoomix web_fonts)

set(web_dir "${PROJECT_SOURCE_DIR}/engine/web")
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
set_target_properties(zoomix PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${ZOOMIX_WEB_OUT}"
  LINK_DEPENDS "${web_dir}/zoomix-pre.js;${web_content};${packed_stamp};${fonts_stamp}")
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
  "SHELL:--preload-file ${packed_dir}/start@/assets"
  "SHELL:--preload-file ${fonts_dir}@/assets/fonts"
  # The content folder's notes for people are not read by the game.
  "SHELL:--exclude-file *.md")
add_custom_command(TARGET zoomix POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_dir}/index.html ${ZOOMIX_WEB_OUT}/index.html
  VERBATIM)
