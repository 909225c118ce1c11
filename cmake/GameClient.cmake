# Helpers that keep each folder's CMakeLists.txt to a line or two.
# Sources are gathered by glob so that adding a file to a subsystem needs no edit here.

include(IncludeRoots)  # gc_include_root: each library's include paths, by scripts/layering.txt

# gc_glob_sources(<out>)
# Every .cpp under the current folder, sub-folders included, except those under a sub-folder that has
# its own CMakeLists.txt: that folder is a target of its own.
function(gc_glob_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file ${lists})
    get_filename_component(own_dir ${list_file} DIRECTORY)
    set(kept "")
    foreach(source ${sources})
      string(FIND "${source}" "${own_dir}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The headers nearly every file includes, precompiled once per target under GAME_CLIENT_PCH.
set(GC_PCH_STD_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
  <unordered_map> <vector>)
function(gc_precompile target)
  if(GAME_CLIENT_PCH)
    target_precompile_headers(${target} PRIVATE ${GC_PCH_STD_HEADERS} ${ARGN})
  endif()
endfunction()

# gc_library(<target> [SHARED] DEPS <targets...>)
# A library from every .cpp under the current folder (sub-folders included).
function(gc_library target)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  gc_glob_sources(sources)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  if(ARG_SHARED)
    add_library(${target} SHARED ${sources})
  elseif(sources)
    add_library(${target} STATIC ${sources})
    set_property(GLOBAL APPEND PROPERTY GC_STATIC_LIBRARIES ${target})
  else()
    add_library(${target} INTERFACE)
  endif()
  # A library under platform/ or src/ compiles against its own include root (gc_include_root): only the
  # folders scripts/layering.txt lets its folders include. Other libraries (tools/) see platform/ and src/.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/platform/" under_platform)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/src/" under_src)
  get_target_property(kind ${target} TYPE)
  if(under_platform EQUAL 0 OR under_src EQUAL 0)
    gc_include_root(${target})
  else()
    gc_full_include_paths(${target})
  endif()
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  else()
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    gc_precompile(${target})
  endif()
endfunction()

# gc_test_area(<area> DEPS <targets...>)
# One GoogleTest executable per folder under tests/ (its sub-folders included), registered with ctest.
# A test includes its area's fixtures by name from any sub-folder, and the shared ones as "support/<name>.h".
function(gc_test_area area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  gc_glob_sources(sources)
  if(NOT sources)
    return()  # a test folder being started holds no sources yet
  endif()
  set(target test_${area})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    GC_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gc_precompile(${target} <gmock/gmock.h> <gtest/gtest.h>)
  if(GAME_CLIENT_SANITIZE OR GAME_CLIENT_TSAN)
    # The test code itself is compiled without optimisation: with the sanitizers' checks in every
    # GoogleTest macro, optimising it took two fifths of the build, while the code under test keeps
    # its own options.
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(GAME_CLIENT_SANITIZE)
    # Linked at a fixed address: each of the thousands of test processes then starts without
    # relocating the millions of pointers the checks' records hold. (ThreadSanitizer needs a
    # position-independent executable.)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_link_options(${target} PRIVATE -no-pie)
  endif()
  # The tests run as ctest tests <target>/<k>of<n>, a shard of about twenty tests each (cmake/TestShards.cmake),
  # listed once the program is linked. Before that, the program's only test says it is not built.
  set(shards ${CMAKE_CURRENT_BINARY_DIR}/${target}_shards.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D TEST_TARGET=${target}
            -D TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR} -D TESTS_PER_SHARD=20 -D TEST_TIMEOUT=600
            -D OUT_FILE=${shards} -P ${CMAKE_SOURCE_DIR}/cmake/TestShards.cmake
    BYPRODUCTS ${shards} VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS [=[${shards}]=])\n  include([=[${shards}]=])\nelse()\n"
    "  add_test([=[${target}_NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# gc_bench(<name> DEPS <targets...>)
function(gc_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  gc_glob_sources(sources)
  if(NOT sources)
    return()
  endif()
  # Every benchmark binary shares one main, which prints the ratios its files declare.
  add_executable(bench_${name} ${sources} ${CMAKE_SOURCE_DIR}/bench/support/BenchMain.cpp)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_compile_definitions(bench_${name} PRIVATE GC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# gc_fuzz(<name> SOURCE <file> DEPS <targets...>)
# A libFuzzer target fuzz_<name>, built with `fuzz_all` (the fuzz build instruments every library
# of the project as well, see GAME_CLIENT_FUZZ in the top CMakeLists.txt). Its seed corpus is the folder corpus/<name>
# beside the CMakeLists.txt that adds it (none: the target starts from the empty input). Each target is
# also a ctest test that runs every seed once and fuzzes nothing (the regression pass of scripts/test),
# and a line "fuzz_<name>=<corpus folder>" of fuzz-targets.txt in the build folder (for scripts/fuzz).
# In the sanitizer test build the same target is linked with fuzz/SeedRunner.cpp in place of libFuzzer:
# it runs the seeds alike, against the libraries that build has already compiled for the tests.
function(gc_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS" ${ARGN})
  if(GAME_CLIENT_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCE})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined,float-cast-overflow)
  else()
    add_executable(fuzz_${name} ${ARG_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE gc_fuzz_seed_runner)
  endif()
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  add_dependencies(fuzz_all fuzz_${name})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(NOT IS_DIRECTORY ${corpus})
    set(corpus ${CMAKE_BINARY_DIR}/fuzz-empty-corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
  endif()
  add_test(NAME fuzz_${name} COMMAND fuzz_${name} -runs=0 -rss_limit_mb=2048 -timeout=60 ${corpus})
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  set_property(GLOBAL APPEND PROPERTY GC_FUZZ_TARGETS "fuzz_${name}=${corpus}")
endfunction()

# Adds every direct sub-folder that has a CMakeLists.txt, so a new subsystem folder needs no edit in its parent.
# Target references between folders resolve at generate time, so the order does not matter.
function(gc_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# gc_project_targets(<out>): every target of the project's folders, the top folder's first.
function(gc_project_targets out)
  set(all "")
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Links every library made by gc_library whole into each executable and shared library, so that an
# object file nobody calls into is kept: its classes register their types before main runs
# (system/Type.h), and a look-up by name must find them. The archives are loaded whole once, ahead of
# the objects; where they appear again in the usual link order the linker finds nothing left to take.
# Call once, after every folder is added.
function(gc_link_libraries_whole)
  get_property(libraries GLOBAL PROPERTY GC_STATIC_LIBRARIES)
  gc_project_targets(targets)
  foreach(target ${targets})
    get_target_property(kind ${target} TYPE)
    if(NOT kind STREQUAL "EXECUTABLE" AND NOT kind STREQUAL "SHARED_LIBRARY")
      continue()
    endif()
    # A fuzz target may compile the decoder it drives into itself and looks nothing up by name: its
    # libraries are linked as usual, or the copies would collide.
    if(target MATCHES "^fuzz_")
      continue()
    endif()
    # The libraries of gc_library this target links, directly or through others.
    set(whole "")
    get_target_property(pending ${target} LINK_LIBRARIES)
    while(pending)
      list(POP_FRONT pending dep)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(NOT TARGET ${dep} OR "${dep}" IN_LIST whole)
        continue()
      endif()
      get_target_property(next ${dep} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(APPEND pending ${next})
      endif()
      if("${dep}" IN_LIST libraries)
        list(APPEND whole ${dep})
      endif()
    endwhile()
    if(whole)
      list(TRANSFORM whole REPLACE "(.+)" "$<TARGET_FILE:\\1>")
      list(JOIN whole " " files)
      target_link_options(${target} PRIVATE "SHELL:LINKER:--whole-archive ${files} LINKER:--no-whole-archive")
    endif()
  endforeach()
endfunction()

# The fuzz build's routines. clang 14 copies a function's -fsanitize=function prologue (a type check
# word and the distance from the function to its type) into the resume, destroy and cleanup parts it
# splits a routine (C++20 coroutine) into, and the coverage instrumentation puts each part in a section
# of its own, so that distance cannot be written and the file does not compile ("Cannot represent a
# difference across sections"). The parts are only ever entered through the routine's handle, never
# through a typed function pointer, so that check has nothing to see there: each source that holds a
# routine is compiled without it, with every other check and the coverage kept. A file that gains its
# first routine is found at the next configure. Call once, after every folder is added.
function(gc_fuzz_routine_sources)
  gc_project_targets(targets)
  foreach(target ${targets})
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY" OR kind STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      file(STRINGS ${path} routine_lines REGEX "(^|[^A-Za-z0-9_])co_(await|yield|return)([^A-Za-z0-9_]|$)" LIMIT_COUNT 1)
      if(routine_lines)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -fno-sanitize=function)
      endif()
    endforeach()
  endforeach()
endfunction()
