# Every folder is one static library of the *.cpp files in it, with its tests in tests/.
# Headers are included from the repository root ("platform/sys/ini.h").

# Modules opened on demand (platform/sys/on_demand_module.h) lie in bin/ of the build tree
# and beside the programs in the installed folder. A program or test finds them along its
# RUNPATH, relative to its own location in both.
set(XR_MODULE_DIR ${PROJECT_BINARY_DIR}/bin)
function(xr_finds_modules target output_dir)
  file(RELATIVE_PATH to_modules ${output_dir} ${XR_MODULE_DIR})
  if(to_modules)
    set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN/${to_modules}")
  else()
    # Beside the modules in the build tree as installed: one RUNPATH for both, left as
    # linked (an install-time rewrite would pad it with an empty entry, the current folder).
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  endif()
endfunction()

# xr_module(name SOURCES ... DEPS ...): a module opened on demand, installed with the
# programs. Only what it marks for export is visible.
function(xr_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${XR_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS ${name} LIBRARY DESTINATION .)
endfunction()

# xr_module_probe(probe SOURCE file LINKS lib MODULE module TESTS tests): a program that the
# tests start from folders with and without the module beside it (testkit/module_probe.h).
# Its RUNPATH is only its own folder, so the module in bin/ stays out of its reach. The
# tests know both as XR_MODULE_PROBE and XR_PROBED_MODULE.
function(xr_module_probe probe)
  cmake_parse_arguments(ARG "" "SOURCE;LINKS;MODULE;TESTS" "" ${ARGN})
  add_executable(${probe} ${ARG_SOURCE})
  target_include_directories(${probe} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${probe} PRIVATE ${ARG_LINKS})
  set_target_properties(${probe} PROPERTIES BUILD_RPATH "$ORIGIN")
  add_dependencies(${ARG_TESTS} ${probe} ${ARG_MODULE})
  target_compile_definitions(${ARG_TESTS} PRIVATE
    XR_MODULE_PROBE="$<TARGET_FILE:${probe}>" XR_PROBED_MODULE="$<TARGET_FILE:${ARG_MODULE}>")
endfunction()

# xr_library(name DEPS ...): the library of this folder.
function(xr_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  xr_tests(${name})
endfunction()

# The GoogleTest program of a folder's tests/, registered with CTest. Tests run with Qt
# on the offscreen platform, on the station's screen of 1600 x 1200 at 96 dpi with its second
# monitor to the right, so a window is judged on the screen it is made for; test data lie in
# tests/data.
# A test's time limit; a build under a sanitizer, several times slower, gives a longer one.
set(XR_TEST_TIMEOUT 300 CACHE STRING "Seconds a test may take")

function(xr_tests libname)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  set(exe ${libname}_tests)
  add_executable(${exe} ${tests})
  target_link_libraries(${exe} PRIVATE ${libname} xr_testkit GTest::gtest GTest::gmock GTest::gtest_main)
  xr_finds_modules(${exe} ${CMAKE_CURRENT_BINARY_DIR})
  target_compile_definitions(${exe} PRIVATE
    XR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    XR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${exe}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/testkit/offscreen_screen.json"
               TIMEOUT ${XR_TEST_TIMEOUT})
endfunction()

# A program of the project: built into bin/ so the run script can lay out a program folder.
function(xr_program name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  xr_finds_modules(${name} ${PROJECT_BINARY_DIR}/bin)
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# The install step's loop over the files of `source` (a folder path or a variable of the
# install script) into `destination`: each file is installed only where the program folder
# has none yet, so a reinstall keeps what a station has edited or the program has added.
function(xr_keep_edits_code source destination out)
  set(${out} "
    file(GLOB_RECURSE files RELATIVE \"${source}\" \"${source}/*\")
    foreach(f IN LISTS files)
      set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}\${f}\")
      if(NOT EXISTS \"\${target}\")
        get_filename_component(folder \"\${target}\" DIRECTORY)
        file(INSTALL \"${source}/\${f}\" DESTINATION \"\${folder}\")
      endif()
    endforeach()" PARENT_SCOPE)
endfunction()

# Data a new installation ships (install component "data"; the tests lay out program
# folders with it), keeping edited copies (settings, language files, catalogue, organ
# programs, pictures).
function(install_keeping_edits source_dir destination)
  xr_keep_edits_code("${source_dir}" "${destination}" code)
  install(CODE "${code}" COMPONENT data)
endfunction()

# Data that depends on the station's language, which the install step takes once from
# XR_LANG ("Rus", the default, or "Eng"; any letter case): the files of
# <source_root>/<language>, installed like install_keeping_edits. Call it before the
# language-independent data, so that its files take their place.
function(install_for_language source_root destination)
  xr_keep_edits_code("${source_root}/\${xr_lang}" "${destination}" code)
  install(CODE "
    string(TOUPPER \"\$ENV{XR_LANG}\" xr_lang)
    if(xr_lang STREQUAL \"\" OR xr_lang STREQUAL \"RUS\")
      set(xr_lang Rus)
    elseif(xr_lang STREQUAL \"ENG\")
      set(xr_lang Eng)
    else()
      message(FATAL_ERROR \"XR_LANG=\$ENV{XR_LANG}: the station's language is Rus or Eng\")
    endif()
    ${code}" COMPONENT data)
endfunction()
