include(GoogleTest)

# Shared build rules. Every folder is one target whose sources are the folder's files, so adding a
# file never needs an edit here.

# Our own code builds with warnings as errors; third-party headers are included as system headers.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
    # GCC 12 reports false out-of-bounds accesses inside inlined standard-library code.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-restrict>)
  if(VELMORA_SANITIZE)
    # Sanitizer instrumentation makes GCC's flow analysis see uninitialised reads that are not there.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# Precompiled Qt and JSON headers, shared by every target that has many sources.
function(velmora_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork>
    <nlohmann/json.hpp> <string> <vector> <map> <memory> <optional> <variant> <functional>)
endfunction()

# velmora_library(<target> STATIC|SHARED DIR <dir> [RECURSE] [EXCLUDE <subdir>...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(velmora_library target type)
  cmake_parse_arguments(ARG "RECURSE;NO_PCH" "DIR" "EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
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
  add_library(${target} ${type} ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  velmora_warnings(${target})
  if(NOT ARG_NO_PCH)
    velmora_pch(${target})
  endif()
endfunction()

# velmora_test(<target> [LIBS ...]): one test program for the calling folder; every *.cpp in it
# is part of the program, and each test case becomes its own CTest entry.
function(velmora_test target)
  cmake_parse_arguments(ARG "RECURSE" "" "LIBS;LABELS;ENVIRONMENT" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE test_support ${ARG_LIBS})
  target_compile_definitions(${target} PRIVATE
    VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VELMORA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  velmora_warnings(${target})
  velmora_pch(${target})
  # A later QT_QPA_PLATFORM in ENVIRONMENT (xcb, for OpenGL or WebEngine) wins over offscreen.
  set(env QT_QPA_PLATFORM=offscreen ${ARG_ENVIRONMENT})
  set(labels ${target} ${ARG_LABELS})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}" LABELS "${labels}" TIMEOUT 300)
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
