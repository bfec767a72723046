# Small CMake helpers shared by every folder of the project.

# Adds each named subfolder of PARENT; a listed folder without a CMakeLists.txt stops the
# configuration, so a lost or misspelt folder never quietly drops its library or tests.
function(rubello_add_subdirs parent)
  foreach(dir IN LISTS ARGN)
    cmake_path(SET listfile NORMALIZE "${CMAKE_CURRENT_SOURCE_DIR}/${parent}/${dir}/CMakeLists.txt")
    if(NOT EXISTS "${listfile}")
      message(FATAL_ERROR "${listfile} is missing")
    endif()
    add_subdirectory("${parent}/${dir}")
  endforeach()
endfunction()

# Warnings every target of ours is built with; errors with RUBELLO_WERROR (the CI builds).
# GCC's plain -Wshadow also flags every constructor and setter parameter named after the member
# it sets, so GCC checks shadowing among locals and parameters; Clang's -Wshadow leaves
# parameters alone and also checks locals against members. Clang's -Wconversion takes in
# -Wsign-conversion, which GCC's leaves out: both compilers check the same conversions.
# GCC 12's -Wrestrict misreads std::string's inlined appends in optimised builds (GCC bug
# 105329): it stays a warning there.
function(rubello_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2 -Wcast-qual -Wimplicit-fallthrough
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    $<$<CXX_COMPILER_ID:Clang>:-Wshadow -Wno-sign-conversion>
    $<$<BOOL:${RUBELLO_WERROR}>:-Werror>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-error=restrict>)
endfunction()

# rubello_library(NAME SOURCES ... DEPS ...): a static library of one src/ folder.
# Headers are included by folder: #include "graphics/OClip.h".
function(rubello_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  rubello_warnings(${name})
endfunction()

# rubello_test(NAME SOURCES ... DEPS ... [LABELS ...]): one GoogleTest executable.
function(rubello_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    RUBELLO_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    RUBELLO_DATA_DIR="${RUBELLO_DATA_DIR}")
  rubello_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
