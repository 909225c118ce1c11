# Run after a test program is linked: lists its tests and writes the ctest file that runs them in shards of
# TESTS_PER_SHARD tests, each shard one process (GoogleTest's own sharding: test i runs in shard i mod n).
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
string(REGEX MATCHALL "\n  [^\n]+" tests "\n${listing}")
list(LENGTH tests count)
if(count EQUAL 0)
  file(WRITE "${OUT_FILE}" "")
  return()
endif()
math(EXPR shards "(${count} + ${TESTS_PER_SHARD} - 1) / ${TESTS_PER_SHARD}")
math(EXPR last "${shards} - 1")
set(content "")
foreach(index RANGE ${last})
  math(EXPR number "${index} + 1")
  set(name "${TEST_TARGET}/${number}of${shards}")
  string(APPEND content
    "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${TEST_WORKING_DIR}]=] TIMEOUT ${TEST_TIMEOUT}"
    " ENVIRONMENT [=[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}]=])\n")
endforeach()
file(WRITE "${OUT_FILE}" "${content}")
