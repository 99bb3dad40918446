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

# The host's console fonts (Debian's console-data), from which the bitmap
# fonts of the suite are derived at build time.
set(QUARTEX_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Folder of the console fonts")
if(NOT EXISTS ${QUARTEX_CONSOLE_FONTS}/alt-8x8.psf.gz)
  message(FATAL_ERROR "The code page 866 console fonts are missing from ${QUARTEX_CONSOLE_FONTS} "
                      "(alt-8x8.psf.gz): install Debian's console-data package, or run ./quartex test.")
endif()

# quartex_font(OUT_VAR PSF name SYMBOL name [NAMESPACE ns] [ARGS fontconv-options...]):
# generates a C++ source holding the derived glyph block and puts its path
# into OUT_VAR, to be added to a target's sources.
function(quartex_font out_var)
  cmake_parse_arguments(ARG "" "PSF;SYMBOL;NAMESPACE" "ARGS;DEPENDS" ${ARGN})
  if(NOT ARG_NAMESPACE)
    set(ARG_NAMESPACE fonts)
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${ARG_SYMBOL}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND fontconv --psf ${QUARTEX_CONSOLE_FONTS}/${ARG_PSF} ${ARG_ARGS}
            --cpp ${output} --namespace ${ARG_NAMESPACE} --symbol ${ARG_SYMBOL}
    DEPENDS fontconv ${QUARTEX_CONSOLE_FONTS}/${ARG_PSF} ${ARG_DEPENDS}
    COMMENT "Deriving font ${ARG_SYMBOL} from ${ARG_PSF}"
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()

# quartex_images(OUT_VAR SOURCE file NAMESPACE ns): generates a C++ source of
# the image blocks drawn in a picture source under data/.
function(quartex_images out_var)
  cmake_parse_arguments(ARG "" "SOURCE;NAMESPACE" "" ${ARGN})
  get_filename_component(stem ${ARG_SOURCE} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/images_${stem}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND imagesrc ${ARG_SOURCE} ${output} ${ARG_NAMESPACE}
    DEPENDS imagesrc ${ARG_SOURCE}
    COMMENT "Making image blocks of ${stem}"
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()
