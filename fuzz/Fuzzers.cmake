# The libFuzzer harnesses, each built from only the sources its entry point needs (so the fuzz
# build stays small), with clang's fuzzer, address and undefined-behaviour sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "the fuzz harnesses need clang (use the fuzz preset)")
endif()
set(fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_library(fuzz_targets STATIC
  ${CMAKE_SOURCE_DIR}/fuzz/FuzzTargets.cpp
  ${CMAKE_SOURCE_DIR}/game/levelfile/LevelLoader.cpp
  ${CMAKE_SOURCE_DIR}/game/levelfile/JsonObjectReader.cpp
  ${CMAKE_SOURCE_DIR}/game/levelfile/LevelObjectReader.cpp
  ${CMAKE_SOURCE_DIR}/game/levelfile/LevelProblem.cpp
  ${CMAKE_SOURCE_DIR}/game/ads/house/ConfigReader.cpp
  ${CMAKE_SOURCE_DIR}/game/ads/house/InLine.cpp
  ${CMAKE_SOURCE_DIR}/game/ads/house/VideoAdServingTemplate.cpp
  ${CMAKE_SOURCE_DIR}/engine/video/VideoDecoder.cpp
  ${CMAKE_SOURCE_DIR}/engine/render/RenderTexture.cpp
  ${CMAKE_SOURCE_DIR}/engine/core/Object.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/Log.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/LogCapture.cpp)
target_include_directories(fuzz_targets PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(fuzz_targets PUBLIC ${fuzz_flags})
target_compile_definitions(fuzz_targets PUBLIC GLM_FORCE_XYZW_ONLY)
target_link_libraries(fuzz_targets PUBLIC PkgConfig::LIBXML2 bellstrike_ffmpeg nlohmann_json::nlohmann_json glm::glm
                      Threads::Threads)
foreach(harness LevelLoader ConfigReader VideoDecoder)
  add_executable(${harness}Fuzzer ${CMAKE_SOURCE_DIR}/fuzz/${harness}Fuzzer.cpp)
  target_link_libraries(${harness}Fuzzer PRIVATE fuzz_targets)
  target_link_options(${harness}Fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
