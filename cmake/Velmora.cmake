# Shared build rules. Every folder is one target whose sources are the folder's files, so adding a
# file never needs an edit here.

# Our own code builds with warnings as errors; third-party headers are included as system headers.
function(velmora_warnings target)
  # -Wno-subobject-linkage (GCC's own): in a unity batch every source counts as a header, and GCC
  # then warns about coroutine frames that hold types of a source's anonymous namespace.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>
    # GCC 12 reports false out-of-bounds accesses inside inlined standard-library code, and its
    # flow analysis sees uninitialised reads that are not there (in std::variant moves at -O3,
    # everywhere under sanitizer instrumentation).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-restrict -Wno-maybe-uninitialized>)
endfunction()

# Precompiled headers: each target names the sets its sources use (the heavy headers most of its
# files include), never a whole Qt module.
set(VELMORA_PCH_STD <string> <string_view> <vector> <map> <memory> <optional> <variant> <functional>
  <algorithm> <utility>)
set(VELMORA_PCH_CORE ${VELMORA_PCH_STD} <QtCore/QObject> <QtCore/QString> <QtCore/QStringList>
  <QtCore/QByteArray> <QtCore/QUrl> <QtCore/QPointer> <QtCore/QDateTime> <QtCore/QTimer>)
set(VELMORA_PCH_JSON <nlohmann/json.hpp>)
set(VELMORA_PCH_CORO <qcoro/qcorotask.h>)
set(VELMORA_PCH_WIDGETS <QtGui/QColor> <QtGui/QPainter> <QtWidgets/QWidget> <QtWidgets/QLabel>
  <QtWidgets/QBoxLayout> <QtWidgets/QPushButton>)
set(VELMORA_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

#
# A precompiled header of the sanitized build is 100–200 MB: every target that names the same
# headers shares one, made by a small target of its own, instead of writing a copy each (forty
# copies filled a build machine's disk). A target of its own, not the first target that asks, so
# that no target waits for another one's build to start compiling. The compile definitions that
# differ between the users (Qt's module markers, the test-data folders) appear in none of these
# headers, and -Winvalid-pch with -Werror stops the build should one ever make a shared header
# unusable.
function(velmora_pch target)
  set(headers ${ARGN})
  if(NOT headers)
    set(headers ${VELMORA_PCH_CORE})
  endif()
  string(MD5 key "${headers}")
  string(SUBSTRING ${key} 0 10 key)
  set(owner velmora_pch_${key})
  if(NOT TARGET ${owner})
    set(source ${PROJECT_BINARY_DIR}/pch/${owner}.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "// The shared precompiled header's own unit.\n")
    endif()
    # GCC refuses a header made with a definition that a user lacks, so the owner takes only
    # the definitions every user has (Qt Core's, and GoogleTest's where its headers are in the
    # set) and the other modules' include folders without their markers.
    add_library(${owner} OBJECT ${source})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)
    target_link_libraries(${owner} PRIVATE Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)
    if("<gtest/gtest.h>" IN_LIST headers)
      target_link_libraries(${owner} PRIVATE GTest::gmock)
      target_compile_options(${owner} PRIVATE ${VELMORA_TEST_CODE_OPTIONS})
    endif()
    target_include_directories(${owner} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    velmora_warnings(${owner})
    target_precompile_headers(${owner} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# A program's moc unit compiles without the precompiled header: in most test and benchmark
# programs no header needs moc and the unit is empty, yet loading the header took it seconds.
function(velmora_plain_moc_unit target)
  get_target_property(folder ${target} BINARY_DIR)
  set_source_files_properties(${folder}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# velmora_add_library(<target> <type> <source>...): add_library for our own libraries. With
# VELMORA_SHARED_LIBS a static one is built shared, and every symbol it uses must come from the
# libraries it links, so a call into a layer it does not link still fails to link; the installed
# program loads it from its own folder, as it does libApp (velmora_install_loaded).
function(velmora_add_library target type)
  if(type STREQUAL "STATIC" AND VELMORA_SHARED_LIBS)
    add_library(${target} SHARED ${ARGN})
    target_link_options(${target} PRIVATE -Wl,-z,defs)
    set_property(TARGET ${target} PROPERTY VELMORA_MADE_SHARED ON)
  else()
    add_library(${target} ${type} ${ARGN})
  endif()
  if(type STREQUAL "MODULE")
    # A module that calls nothing of the C library itself still names it, as every shared object of
    # a Debian package must: the toolchain's default --as-needed would leave it out.
    target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed,-lc,--pop-state)
  endif()
endfunction()

# velmora_install_loaded(<program>): installs, beside the program, each of our static libraries made
# shared (VELMORA_SHARED_LIBS) that it loads: those it links, and those of the libraries and modules
# its build brings (add_dependencies), through each other. The ones only the tests and the sandbox
# link stay out of the installation.
function(velmora_install_loaded program)
  set(queue ${program})
  set(seen "")
  while(queue)
    list(POP_FRONT queue target)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" target "${target}")
    if(target IN_LIST seen OR NOT TARGET ${target})
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
      get_target_property(next ${target} ${property})
      if(next)
        list(APPEND queue ${next})
      endif()
    endforeach()
    get_target_property(made_shared ${target} VELMORA_MADE_SHARED)
    if(made_shared)
      install(TARGETS ${target} LIBRARY DESTINATION ${VELMORA_INSTALL_PROGRAMDIR})
    endif()
  endwhile()
endfunction()

# velmora_library(<target> STATIC|SHARED DIR <dir> [RECURSE] [EXCLUDE <subdir>...] [PUBLIC_LIBS ...]
#                  [PRIVATE_LIBS ...] [NO_PCH | PCH <header>...])
function(velmora_library target type)
  cmake_parse_arguments(ARG "RECURSE;NO_PCH" "DIR" "EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS;PCH" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h ${ARG_DIR}/*.qrc)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h ${ARG_DIR}/*.qrc)
  endif()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${ARG_DIR}/${ex}/")
  endforeach()
  velmora_add_library(${target} ${type} ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  velmora_warnings(${target})
  if(NOT ARG_NO_PCH)
    velmora_pch(${target} ${ARG_PCH})
  endif()
endfunction()

# velmora_test(<target> [RECURSE] [WEBENGINE] [LIBS ...] [ENVIRONMENT ...] [PCH ...]):
# one test program for the calling folder; every *.cpp in it (with RECURSE, in its sub-folders too,
# but for those with a CMakeLists.txt of their own) is part of the program, and each test suite becomes a CTest entry.
function(velmora_test target)
  cmake_parse_arguments(ARG "RECURSE;WEBENGINE" "" "LIBS;ENVIRONMENT;PCH" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    # A sub-folder with a CMakeLists.txt of its own is a program of its own.
    file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list IN LISTS own_lists)
      get_filename_component(own_dir ${list} DIRECTORY)
      list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
    endforeach()
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE test_support ${ARG_LIBS})
  target_compile_definitions(${target} PRIVATE
    VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  velmora_warnings(${target})
  target_compile_options(${target} PRIVATE ${VELMORA_TEST_CODE_OPTIONS})
  # Test cases share more of their templates (the test framework's, the JSON literals') than the
  # program's sources: larger batches compile them once for more cases. One of 32 costs a third
  # less than two of 16, one of 64 a quarter less than two of 32.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 64)
  if(ARG_PCH)
    velmora_pch(${target} ${VELMORA_PCH_TEST} ${ARG_PCH})
  else()
    velmora_pch(${target} ${VELMORA_PCH_TEST} ${VELMORA_PCH_CORE} ${VELMORA_PCH_WIDGETS})
  endif()
  velmora_plain_moc_unit(${target})
  # The program's own settings, compiled into it, so that it runs the same under CTest and on
  # its own: the environment it sets at start (QT_QPA_PLATFORM=xcb for OpenGL or WebEngine wins
  # over the default offscreen) and the sanitizers' defaults.
  if(ARG_WEBENGINE)
    # The browser engine frees some of its own objects through a base of another size, and keeps
    # objects allocated from code without frame records, whose leak reports name no caller to
    # suppress (a full unwind on every allocation hangs it). The programs that load it run
    # without those two checks; every other check stays.
    set(asan detect_leaks=0:abort_on_error=1:detect_odr_violation=0:new_delete_type_mismatch=0)
  else()
    set(asan detect_leaks=1:abort_on_error=1:detect_odr_violation=0)
  endif()
  set(VELMORA_TEST_ENVIRONMENT "")
  foreach(entry IN LISTS ARG_ENVIRONMENT)
    string(REPLACE "\"" "\\\"" entry "${entry}")
    string(APPEND VELMORA_TEST_ENVIRONMENT "    \"${entry}\",\n")
  endforeach()
  set(VELMORA_TEST_ASAN_OPTIONS ${asan})
  file(READ ${PROJECT_SOURCE_DIR}/tests/lsan.supp VELMORA_TEST_LSAN_SUPPRESSIONS)
  string(REPLACE "\n" "\\n" VELMORA_TEST_LSAN_SUPPRESSIONS "${VELMORA_TEST_LSAN_SUPPRESSIONS}")
  string(REPLACE "\"" "\\\"" VELMORA_TEST_LSAN_SUPPRESSIONS "${VELMORA_TEST_LSAN_SUPPRESSIONS}")
  configure_file(${PROJECT_SOURCE_DIR}/tests/support/test_settings.cpp.in
    ${CMAKE_CURRENT_BINARY_DIR}/${target}_settings.cpp @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_settings.cpp)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_settings.cpp PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  # The browser engine's tests run one at a time and count for two of CTest's slots: beside a full
  # load its media and page start-up can outlast their waits. Run alone, they would leave every
  # other core idle for minutes.
  set(browser "")
  if(ARG_WEBENGINE)
    set(browser RESOURCE_LOCK browser_engine PROCESSORS 2)
  endif()
  # One CTest entry per test suite, listed from the program when CTest starts (test_suites.cmake).
  # A suite's cases share a process; the longest suites take a few minutes beside a full load.
  string(REPLACE ";" " " properties "TIMEOUT 900 ${browser}")
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(VELMORA_TEST_PROGRAM \"$<TARGET_FILE:${target}>\")
set(VELMORA_TEST_LIST \"${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake\")
set(VELMORA_TEST_LABEL ${target})
set(VELMORA_TEST_DIRECTORY \"${CMAKE_CURRENT_BINARY_DIR}\")
set(VELMORA_TEST_PROPERTIES ${properties})
include(\"${PROJECT_SOURCE_DIR}/cmake/test_suites.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Adds every direct sub-folder of the calling folder that has a CMakeLists.txt, so a new folder
# joins the build without an edit elsewhere.
function(velmora_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
