# The browser build (emscripten): the libraries come from the cache that
# scripts/web-deps builds from Debian's sources, as the same imported targets
# the desktop build gets from pkg-config and CMake packages.
set(DISCFALL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Prefix of the libraries built for the browser")
set(DISCFALL_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH
    "Folder that holds the page, ready to serve")

if(NOT EXISTS "${DISCFALL_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${DISCFALL_WEB_DEPS}: run scripts/web-deps first")
endif()

# What the toolchain's C++ library (libc++ 13) lacks of C++20: <coroutine>,
# floating-point <charconv> and std::bit_cast.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(discfall_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libs)
  foreach(name ${ARGN})
    list(APPEND libs "${DISCFALL_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  target_link_libraries(${target} INTERFACE ${libs})
  target_include_directories(${target} INTERFACE "${DISCFALL_WEB_DEPS}/include/SDL2"
                                                 "${DISCFALL_WEB_DEPS}/include")
endfunction()

discfall_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_mixer SDL2_image SDL2)
discfall_web_library(PkgConfig::SQLITE3 sqlite3)
discfall_web_library(box2d::box2d box2d)
discfall_web_library(pugixml::pugixml pugixml)

# The page's files: the game and its data bundle go straight into the served folder.
function(discfall_web_page target)
  set(web "${CMAKE_SOURCE_DIR}/web")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${DISCFALL_WEB_OUT}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    # SDL's audio calls these runtime helpers from JavaScript: its callback, and
    # the start of sound on the first touch (browsers keep it silent until then).
    # (listed in a file: their names start with "$", which the build's shell would expand).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/runtime-helpers.json"
    -lidbfs.js
    "SHELL:--pre-js ${web}/saved-files.js"
    "SHELL:--pre-js ${web}/text-entry.js"
    # SHELL: keeps each pair whole (CMake drops repeated options otherwise).
    # Laid out as an installed game's: the page's program counts as /games, and
    # the per-user folder (the editor's courses) is in the kept storage.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/${DISCFALL_INSTALL_DATADIR}/data"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/courses@/${DISCFALL_INSTALL_DATADIR}/courses"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/saved-files.js"
    "${web}/text-entry.js" "${web}/runtime-helpers.json")

  # The home-screen icons, painted by the game's icon tool built for Node.js (it
  # writes the real file system; compiled at once, as Node.js cannot fetch a file).
  add_executable(web_make_icons ${CMAKE_SOURCE_DIR}/tools/make_icons.cpp)
  discfall_target(web_make_icons)
  target_link_libraries(web_make_icons PRIVATE discfall_assets)
  target_link_options(web_make_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)

  # The page, the manifest and the service worker, stamped after each link with
  # the files' sizes (for the loading bar) and a version made of their contents
  # (a new build replaces the offline copy).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND node $<TARGET_FILE:web_make_icons> --web "${DISCFALL_WEB_OUT}"
    COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DOUT=${DISCFALL_WEB_OUT}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
    VERBATIM)
  add_dependencies(${target} web_make_icons)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/index.html"
    "${web}/service-worker.js" "${web}/manifest.webmanifest")
endfunction()
