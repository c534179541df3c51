# Project-wide compile settings and the helpers every folder uses.

add_library(dornvale_options INTERFACE)
target_include_directories(dornvale_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(dornvale_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(DORNVALE_WERROR)
  target_compile_options(dornvale_options INTERFACE -Werror)
endif()
if(DORNVALE_SANITIZE)
  target_compile_options(dornvale_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined)
  target_link_options(dornvale_options INTERFACE -fsanitize=address,undefined)
endif()

if(DORNVALE_FUZZ)
  # Everything a fuzz target links is instrumented for coverage and checked by ASan + UBSan.
  target_compile_options(dornvale_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(dornvale_options INTERFACE -fsanitize=address,undefined)
endif()

# dornvale_platform_library(NAME SOURCES ... [LIBS ...])
# One static library of the platform layer.
function(dornvale_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC dornvale_options ${ARG_LIBS})
endfunction()

# dornvale_sources(file ...)
# Adds product sources to the one `dornvale` library, from any product folder.
function(dornvale_sources)
  foreach(src ${ARGN})
    get_filename_component(abs ${src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY DORNVALE_SOURCES ${abs})
  endforeach()
endfunction()

# dornvale_product_libs(lib ...)
# Platform libraries the product links against.
function(dornvale_product_libs)
  set_property(GLOBAL APPEND PROPERTY DORNVALE_LIBS ${ARGN})
endfunction()

# Every source file under the product folders must be in some list: one that is not would be
# compiled by nobody and its tests would fail to link far from the cause.
function(dornvale_check_product_sources srcs)
  set(unlisted)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${found})
      if(NOT file IN_LIST srcs)
        list(APPEND unlisted ${file})
      endif()
    endforeach()
  endforeach()
  if(unlisted)
    list(JOIN unlisted "\n  " text)
    message(FATAL_ERROR "Product sources in no source list:\n  ${text}")
  endif()
endfunction()

function(dornvale_define_product_library)
  get_property(srcs GLOBAL PROPERTY DORNVALE_SOURCES)
  get_property(libs GLOBAL PROPERTY DORNVALE_LIBS)
  dornvale_check_product_sources("${srcs}" ${ARGN})
  if(srcs)
    add_library(dornvale STATIC ${srcs})
    target_link_libraries(dornvale PUBLIC dornvale_options ${libs})
  else()
    add_library(dornvale INTERFACE)
    target_link_libraries(dornvale INTERFACE dornvale_options ${libs})
  endif()
endfunction()

# The compile settings of a test program's own sources.
function(dornvale_test_options target)
  target_link_libraries(${target} PRIVATE dornvale_options GTest::gmock GTest::gtest_main)
  # SDL's flags define it for the tests that draw; defined for all (glibc ignores it), every test
  # source can take the shared precompiled header below.
  target_compile_definitions(${target} PRIVATE _REENTRANT)
  # The code under test is the product's, optimised as it ships. A test's own sources are mostly
  # mock, matcher and fixture templates, which take nearly twice as long to compile at -O2, and a
  # fifth longer again while GCC tracks where each optimised variable lives for the debugger.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1
                                           $<$<CXX_COMPILER_ID:GNU>:-fno-var-tracking>>)
endfunction()

# One precompiled header for every test program: parsing GoogleTest, GoogleMock and the JSON library
# again in each of some three hundred test sources took about a seventh of their compile time. It
# holds outside headers only, so that an edit of ours rebuilds no header; each source still includes
# what it uses, and CMAKE_DISABLE_PRECOMPILE_HEADERS builds without it.
function(dornvale_test_pch)
  set(source ${PROJECT_BINARY_DIR}/dornvale_test_pch.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The object the test programs' shared header is built with.\n")
  add_library(dornvale_test_pch OBJECT ${source})
  dornvale_test_options(dornvale_test_pch)
  target_precompile_headers(dornvale_test_pch PRIVATE
    <gmock/gmock.h> <gtest/gtest.h> <nlohmann/json.hpp>
    <algorithm> <chrono> <filesystem> <functional> <map> <memory> <optional> <string> <thread> <vector>)
endfunction()

# dornvale_test(NAME SOURCES ... [LIBS ...])
# A GoogleTest program, its cases registered with CTest when ctest runs.
function(dornvale_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  dornvale_test_options(${name})
  if(NOT TARGET dornvale_test_pch)
    dornvale_test_pch()
  endif()
  target_precompile_headers(${name} REUSE_FROM dornvale_test_pch)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "DORNVALE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# dornvale_bench(NAME SOURCES ... [LIBS ...])
function(dornvale_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dornvale_options ${ARG_LIBS} benchmark::benchmark_main)
endfunction()

# Adds each listed subfolder; one without a CMakeLists.txt stops the configure step, so that a
# folder lost in a move cannot silently drop its sources or tests.
macro(dornvale_add_subdirectories)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir}: listed folder has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endmacro()

# Includes every `Sources.cmake` found in the given subfolder patterns of the current folder,
# so a product folder can keep its own source list without editing its parent.
macro(dornvale_include_folder_lists)
  foreach(pattern ${ARGN})
    file(GLOB _dornvale_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern}/Sources.cmake)
    list(SORT _dornvale_lists)
    foreach(_dornvale_list ${_dornvale_lists})
      include(${_dornvale_list})
    endforeach()
  endforeach()
endmacro()

# Adds every subfolder of the current test folder that has a CMakeLists.txt, in name order.
macro(dornvale_add_test_folders)
  file(GLOB _dornvale_test_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _dornvale_test_lists)
  foreach(_dornvale_test_list ${_dornvale_test_lists})
    get_filename_component(_dornvale_test_folder ${_dornvale_test_list} DIRECTORY)
    add_subdirectory(${_dornvale_test_folder})
  endforeach()
endmacro()
