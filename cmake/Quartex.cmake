# Helpers shared by the folders of the build.
include(GoogleTest)

# quartex_test(NAME SOURCES ... LIBS ...): one GoogleTest executable, its tests
# registered with CTest. Tests run in their own build folder so that files they
# write stay out of the source tree.
function(quartex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUARTEX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QUARTEX_BUILD_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DISCOVERY_TIMEOUT 60)
endfunction()
