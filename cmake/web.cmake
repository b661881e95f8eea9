# The browser build (Emscripten): what it needs in place of the desktop's system libraries, and the
# page around the game (the packed data, the web fonts, the page, its manifest and service worker).

set(MOONSHIFT_TESTS OFF CACHE BOOL "" FORCE)
set(MOONSHIFT_BENCH OFF CACHE BOOL "" FORCE)
set(MOONSHIFT_RUN_DATA_DIR /data)
set(MOONSHIFT_RUN_GENERATED_DIR /generated)
# The rendered sound clips come from a desktop build's tools (the synthesizer runs on this machine).
set(MOONSHIFT_WEB_SOUNDS "${PROJECT_SOURCE_DIR}/build/release/data/sound" CACHE PATH "Rendered sound clips")

# Bad scene data throws, and the game must be able to say so rather than stop dead.
add_compile_options(-fexceptions)
# The browser's C++ library has only the experimental coroutine header, which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The JSON reader is header-only: its Debian headers serve as they are, seen alone so that the rest of
# /usr/include does not shadow the browser's C library.
set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK /usr/include/nlohmann ${web_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# The desktop's settings database, program starter and FriBiDi shaper give way to the browser's.
function(moonshift_web_platform_sources target dir)
  get_target_property(sources ${target} SOURCES)
  foreach(desktop sqlite_settings_store sqlite_statement sqlite_salvage user_settings spawn_detached text_shaper)
    list(REMOVE_ITEM sources ${dir}/${desktop}.cpp)
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

# Debian's own Python, which has fontTools (python3-fonttools) for cutting the fonts down.
set(MOONSHIFT_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with fontTools")

# The page: moonshift.js/.wasm/.data beside index.html, the glue, the manifest, the service worker
# and the fonts, all in the build folder, which is what gets served.
function(moonshift_web_page target)
  set(site ${PROJECT_BINARY_DIR})
  set(sounds ${MOONSHIFT_WEB_SOUNDS})
  if(NOT IS_DIRECTORY ${sounds})
    message(WARNING "No rendered sounds at ${sounds}: the page will be silent (build the release first)")
    set(sounds ${PROJECT_BINARY_DIR}/no-sounds)
    file(MAKE_DIRECTORY ${sounds})
  endif()
  # Effects are packed; music is served beside the page and fetched once the star map shows.
  set(packed_sounds ${PROJECT_BINARY_DIR}/packed-sound)
  file(GLOB clips CONFIGURE_DEPENDS ${sounds}/*.ogg)
  set(split ${PROJECT_SOURCE_DIR}/web/split_sounds.py)
  add_custom_command(OUTPUT ${packed_sounds}.split
                     COMMAND ${MOONSHIFT_WEB_PYTHON} ${split} ${sounds} ${packed_sounds} ${site}/sound
                     COMMAND ${CMAKE_COMMAND} -E touch ${packed_sounds}.split
                     DEPENDS ${clips} ${split} COMMENT "Splitting the sound clips into packed effects and served music")
  add_custom_target(moonshift_sounds_split DEPENDS ${packed_sounds}.split)
  add_dependencies(${target} moonshift_sounds_split)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createMoonshift
    -sEXPORTED_RUNTIME_METHODS=[callMain,ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS]
    -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_moonshiftPrepareNext] -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "--preload-file=${MOONSHIFT_DATA_DIR}@/data" "--preload-file=${packed_sounds}@/generated/sound"
    "--js-library=${PROJECT_SOURCE_DIR}/web/moonshift_library.js"
    "--js-library=${PROJECT_SOURCE_DIR}/web/moonshift_storage.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed_sounds}.split
                                                            ${PROJECT_SOURCE_DIR}/web/moonshift_library.js
                                                            ${PROJECT_SOURCE_DIR}/web/moonshift_storage.js)
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page/*)
  set(copied)
  foreach(file IN LISTS page_files)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${site}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${file} ${site}/${name}
                       DEPENDS ${file})
    list(APPEND copied ${site}/${name})
  endforeach()
  # The fonts of the fonts list, each with only the letters the game can show (a fraction of its size).
  file(GLOB_RECURSE data_texts CONFIGURE_DEPENDS ${MOONSHIFT_DATA_DIR}/*.json)
  set(subset ${PROJECT_SOURCE_DIR}/web/subset_fonts.py)
  add_custom_command(OUTPUT ${site}/fonts.made
                     COMMAND ${MOONSHIFT_WEB_PYTHON} ${subset} ${MOONSHIFT_DATA_DIR}/fonts.json ${MOONSHIFT_DATA_DIR}
                             ${site}/fonts
                     COMMAND ${CMAKE_COMMAND} -E touch ${site}/fonts.made
                     DEPENDS ${subset} ${data_texts} COMMENT "Cutting the fonts down to the game's letters")
  list(APPEND copied ${site}/fonts.made)
  # The home-screen icons are the first planet: as it is (SVG, and PNG at 192 and 512 pixels), and on
  # the sky's colour for launchers that crop to a shape (maskable) or want no transparency (Apple's).
  set(icon ${MOONSHIFT_DATA_DIR}/art/planet-01.svg)
  find_program(MOONSHIFT_RSVG rsvg-convert REQUIRED)
  add_custom_command(OUTPUT ${site}/icon.svg COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${site}/icon.svg DEPENDS ${icon})
  list(APPEND copied ${site}/icon.svg)
  set(framer ${PROJECT_SOURCE_DIR}/cmake/framed_icon.cmake)
  foreach(framed IN ITEMS "maskable;70" "touch;80")
    list(GET framed 0 kind)
    list(GET framed 1 percent)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/icon-sources/${kind}.svg
                       COMMAND ${CMAKE_COMMAND} -DSOURCE=${icon} -DOUTPUT=${PROJECT_BINARY_DIR}/icon-sources/${kind}.svg
                               "-DBACKGROUND=#0b1030" -DPERCENT=${percent} -P ${framer}
                       DEPENDS ${icon} ${framer} VERBATIM)
  endforeach()
  foreach(png IN ITEMS "icon-192.png;192;${icon}" "icon-512.png;512;${icon}"
                       "icon-maskable-512.png;512;${PROJECT_BINARY_DIR}/icon-sources/maskable.svg"
                       "apple-touch-icon.png;180;${PROJECT_BINARY_DIR}/icon-sources/touch.svg")
    list(GET png 0 name)
    list(GET png 1 size)
    list(GET png 2 svg)
    add_custom_command(OUTPUT ${site}/${name}
                       COMMAND ${MOONSHIFT_RSVG} --width ${size} --height ${size} --keep-aspect-ratio
                               --output ${site}/${name} ${svg}
                       DEPENDS ${svg} COMMENT "Drawing the page's icon ${name}" VERBATIM)
    list(APPEND copied ${site}/${name})
  endforeach()
  add_custom_target(moonshift_page ALL DEPENDS ${copied})
  add_dependencies(${target} moonshift_page)
  # Every file that compresses gets its gzip and brotli copy, made with Debian's tools after each build.
  find_program(MOONSHIFT_GZIP gzip REQUIRED)
  find_program(MOONSHIFT_BROTLI brotli REQUIRED)
  add_custom_target(moonshift_precompressed ALL
                    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DGZIP=${MOONSHIFT_GZIP} -DBROTLI=${MOONSHIFT_BROTLI}
                            -P ${PROJECT_SOURCE_DIR}/cmake/precompress.cmake
                    COMMENT "Compressing the page's files (gzip and brotli)" VERBATIM)
  add_dependencies(moonshift_precompressed ${target} moonshift_page)
endfunction()
