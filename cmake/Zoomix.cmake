# Helpers that keep every folder's CMakeLists short: a library is the .cpp files of one folder,
# a test suite is one GoogleTest executable per folder.

# zoomix_library(<target> <folder> [LIBS ...]): a static library from <folder>/*.cpp.
function(zoomix_library target folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  # The browser build leaves out the desktop-only files (cmake/WebBuild.cmake).
  foreach(skip IN LISTS ZOOMIX_WEB_SKIP)
    list(FILTER sources EXCLUDE REGEX "${skip}")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# zoomix_test(<target> <folder> [LIBS ...]): one GoogleTest executable from <folder>/*.cpp, registered
# with CTest. Tests run with the repository's content folder and the fixtures folder in the environment.
function(zoomix_test target folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    ZOOMIX_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    ZOOMIX_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  include(GoogleTest)
  # One variable only: test discovery splits a property's value at every ";", so a second one
  # would never arrive. Tests that open the sound device choose SDL's dummy driver themselves.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")
endfunction()
