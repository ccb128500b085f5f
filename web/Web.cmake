# The browser build (emscripten, WebAssembly + WebGL 2), included from the top-level CMakeLists when
# the toolchain is emscripten's. One configuration; the output is build/web/site: index.html, the
# page's glue, bellstrike.js, bellstrike.wasm and bellstrike.data, hostable as it is.
# scripts/web builds Bullet, SQLite and libxml2 for wasm into ${CMAKE_BINARY_DIR}/third-party first.
set(third_party ${CMAKE_BINARY_DIR}/third-party/install)
if(NOT EXISTS ${third_party}/lib/libBulletDynamics.a)
  message(FATAL_ERROR "The wasm builds of Bullet, SQLite and libxml2 are missing: run scripts/web")
endif()

# C++ exceptions are on (the game catches them); there are no threads, so no cross-origin isolation.
set(web_flags -fexceptions)
# clang (unlike GCC) reports private fields that are kept but not read; the game keeps a few that
# its design names.
add_compile_options(-Wno-unused-private-field)
add_compile_options(${web_flags})
add_link_options(${web_flags})
# What emscripten's libc++ 13 lacks: <coroutine> and floating-point std::to_chars.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/core/web/include)
add_compile_options(-include ${CMAKE_SOURCE_DIR}/engine/core/web/FloatToChars.h)

# Every layer's sources, with the desktop backends swapped for the browser's (in the web/ folders).
set(desktop_only
  engine/platform/window/Window.cpp engine/net/WebRequest.cpp engine/video/VideoDecoder.cpp
  engine/video/VideoEncoder.cpp engine/video/VideoPlayer.cpp engine/render/gl/OffscreenContext.cpp app/main.cpp app/WindowLoop.cpp
  app/web/main.cpp app/CommandLine.cpp)
function(bellstrike_web_sources out)
  set(all)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  foreach(file ${desktop_only})
    list(REMOVE_ITEM all ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

bellstrike_web_sources(engine_sources engine)
add_library(engine STATIC ${engine_sources})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC ${third_party}/include ${third_party}/include/bullet)
# The audio device includes <al.h>, as FindOpenAL sets it up on the desktop.
target_include_directories(engine SYSTEM PRIVATE ${EMSCRIPTEN_SYSROOT}/include/AL ${third_party}/include/stb)
target_compile_definitions(engine PUBLIC GLM_FORCE_XYZW_ONLY BELLSTRIKE_VERSION="${PROJECT_VERSION}")
target_link_libraries(engine PUBLIC
  ${third_party}/lib/libBulletDynamics.a ${third_party}/lib/libBulletCollision.a
  ${third_party}/lib/libLinearMath.a ${third_party}/lib/libsqlite3.a)

bellstrike_web_sources(sdk_sources sdk)
add_library(sdk STATIC ${sdk_sources})
target_link_libraries(sdk PUBLIC engine)
bellstrike_web_sources(game_sources game)
add_library(game STATIC ${game_sources})
# The strict XML reader of the house-ad documents (libxml2, network and entities off).
target_include_directories(game SYSTEM PRIVATE ${third_party}/include/libxml2)
target_link_libraries(game PUBLIC sdk engine ${third_party}/lib/libxml2.a)
# The app's pieces form a library, as on the desktop, so only what the page's loop uses is linked.
bellstrike_web_sources(app_sources app)
add_library(bellstrike_app STATIC ${app_sources})
target_link_libraries(bellstrike_app PUBLIC game)
add_executable(bellstrike ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
target_link_libraries(bellstrike PRIVATE bellstrike_app)

set(site ${CMAKE_BINARY_DIR}/site)
set_target_properties(bellstrike PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
set(fonts /usr/share/fonts/truetype/dejavu)
# The UI bakes only Latin-1 (FontAtlas), so the page carries just those glyphs of each face: the
# atlases come out the same, at a twentieth of the download. Debian's fonttools cuts them.
find_program(pyftsubset pyftsubset HINTS /usr/bin)
if(NOT pyftsubset)
  message(FATAL_ERROR "pyftsubset (Debian's fonttools) is missing: run scripts/web")
endif()
set(font_files)
foreach(face DejaVuSans DejaVuSans-Bold)
  set(cut ${CMAKE_BINARY_DIR}/fonts/${face}.ttf)
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND ${pyftsubset} ${fonts}/${face}.ttf --unicodes=U+0020-00FF --notdef-glyph --notdef-outline
            --output-file=${cut}
    DEPENDS ${fonts}/${face}.ttf)
  list(APPEND font_files ${cut})
endforeach()
add_custom_target(web_fonts DEPENDS ${font_files})
add_dependencies(bellstrike web_fonts)
# The promotional clip as browsers play it, made natively by scripts/web (bellstrike_make_promo_clip).
set(promo_clip ${CMAKE_BINARY_DIR}/promo/bellstrike-promo.mp4)
if(NOT EXISTS ${promo_clip})
  message(FATAL_ERROR "The browser's promotional clip is missing: run scripts/web")
endif()
target_link_options(bellstrike PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFETCH=1 -sMODULARIZE=0 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap -lidbfs.js -lopenal -lhtml5.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/game/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/settings/defaults.json@/game/settings/defaults.json"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${promo_clip}@/game/video/bellstrike-promo.mp4"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
set_property(TARGET bellstrike APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${font_files})
# The page itself goes beside the program.
add_custom_command(OUTPUT ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${site}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
add_custom_target(web_page ALL DEPENDS ${site}/index.html)
# The service worker that keeps the page's files for offline play, stamped with this build's version.
add_custom_command(OUTPUT ${site}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          -P ${CMAKE_SOURCE_DIR}/web/StampServiceWorker.cmake
  DEPENDS bellstrike ${site}/index.html ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/StampServiceWorker.cmake)
add_custom_target(web_worker ALL DEPENDS ${site}/sw.js)
