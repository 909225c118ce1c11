# Run after a test program is linked: lists its tests and writes the ctest file that runs them in shards of
# about TESTS_PER_SHARD tests, each shard one process given its tests by name (test i of the listing runs in
# shard i mod n, so that the slow tests of one suite spread over the shards; a test that starts its own
# program again with a filter of its own is not affected, as it would be by GoogleTest's sharding
# variables).
# A test process of the sanitizer builds takes a large part of a second to start and to check for leaks
# at its end, more than most tests take to run, so thousands of one-test processes spent most of the
# test run starting up. Every test still runs, in the same order within its program; a failing test is
# named in its shard's output.
# Inputs: TEST_EXECUTABLE, TEST_TARGET, TEST_WORKING_DIR, TESTS_PER_SHARD, TEST_TIMEOUT, OUT_FILE.
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()
# The listing gives each suite on a line of its own ("Suite." or "Prefix/Suite.  # TypeParam = ...") and its
# tests indented below it ("  Name" or "  Name/Param  # GetParam() = ...").
# The printed parameters go first: they may hold any character, list separators included.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)")
    list(APPEND names "${suite}${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ ]+\\.)")
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(LENGTH names count)
if(count EQUAL 0)
  file(WRITE "${OUT_FILE}" "")
  return()
endif()
math(EXPR shards "(${count} + ${TESTS_PER_SHARD} - 1) / ${TESTS_PER_SHARD}")
math(EXPR last "${shards} - 1")
foreach(index RANGE ${last})
  set(filter_${index} "")
endforeach()
set(i 0)
foreach(name IN LISTS names)
  math(EXPR index "${i} % ${shards}")
  if(filter_${index} STREQUAL "")
    set(filter_${index} "${name}")
  else()
    string(APPEND filter_${index} ":${name}")
  endif()
  math(EXPR i "${i} + 1")
endforeach()
set(content "")
foreach(index RANGE ${last})
  math(EXPR number "${index} + 1")
  set(name "${TEST_TARGET}/${number}of${shards}")
  string(APPEND content
    "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${filter_${index}}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${TEST_WORKING_DIR}]=] TIMEOUT ${TEST_TIMEOUT})\n")
endforeach()
file(WRITE "${OUT_FILE}" "${content}")
