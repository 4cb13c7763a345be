# Run by CTest before the tests (a test program's include file sets the variables): one CTest entry
# per test suite of the program, each running its suite's cases in one process. A process costs
# the program's start (its relocations, the sanitizers' set-up) and its leak check at exit; one
# per suite instead of one per case keeps the suite's run short.
#   VELMORA_TEST_PROGRAM     the test program
#   VELMORA_TEST_LIST        where the entries are kept between runs (remade when the program is newer)
#   VELMORA_TEST_LABEL       the program's label
#   VELMORA_TEST_DIRECTORY   the working folder of its tests
#   VELMORA_TEST_PROPERTIES  further properties of every entry
if(NOT EXISTS "${VELMORA_TEST_PROGRAM}")
  # Not built: one entry that fails and says so, instead of a suite quietly missing.
  add_test("${VELMORA_TEST_LABEL}_NOT_BUILT" "${VELMORA_TEST_PROGRAM}")
  return()
endif()
if(NOT EXISTS "${VELMORA_TEST_LIST}" OR "${VELMORA_TEST_PROGRAM}" IS_NEWER_THAN "${VELMORA_TEST_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${VELMORA_TEST_LIST}")
  execute_process(COMMAND "${VELMORA_TEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${VELMORA_TEST_DIRECTORY}" TIMEOUT 60
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${VELMORA_TEST_PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
  endif()
  # The listing: a line "Suite." (a comment may follow), then its cases indented by two spaces.
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endforeach()
  list(FILTER suites EXCLUDE REGEX "^DISABLED_|/DISABLED_")
  string(REPLACE ";" " " properties "${VELMORA_TEST_PROPERTIES}")
  set(entries "set(suites [=[${suites}]=])\n")
  foreach(suite IN LISTS suites)
    # COST: with no timings of an earlier run, the suites with most cases start first, so that no
    # long suite is left alone at the end.
    string(APPEND entries
      "add_test([=[${suite}]=] \"${VELMORA_TEST_PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES LABELS ${VELMORA_TEST_LABEL} "
      "WORKING_DIRECTORY \"${VELMORA_TEST_DIRECTORY}\" COST ${cases_${suite}} ${properties})\n")
  endforeach()
  file(WRITE "${VELMORA_TEST_LIST}" "${entries}")
endif()
include("${VELMORA_TEST_LIST}")
# CTest keeps one entry of a name: a suite of the same name in two programs would hide one of them.
get_property(seen GLOBAL PROPERTY VELMORA_TEST_SUITES)
foreach(suite IN LISTS suites)
  list(FIND seen "${suite}" index)
  if(NOT index EQUAL -1)
    message(FATAL_ERROR "the test suite ${suite} of ${VELMORA_TEST_LABEL} has the name of another program's")
  endif()
endforeach()
set_property(GLOBAL APPEND PROPERTY VELMORA_TEST_SUITES ${suites})
