# mz_library(NAME DIRS dir... DEPS target... [EXCLUDE file...])
# One static library from every .cpp under the given folders (relative to the project root),
# less the EXCLUDE files (relative to the project root as well).
function(mz_library name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(srcs "")
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp ${PROJECT_SOURCE_DIR}/${d}/*.c)
    list(APPEND srcs ${found})
  endforeach()
  foreach(f ${M_EXCLUDE})
    list(REMOVE_ITEM srcs ${PROJECT_SOURCE_DIR}/${f})
  endforeach()
  if(NOT srcs)
    message(FATAL_ERROR "mz_library(${name}): no sources under ${M_DIRS}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# mz_test(NAME DIRS dir... DEPS target...)
# One GoogleTest binary from every .cpp under the given test folders, registered with CTest.
function(mz_test name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(d ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    message(FATAL_ERROR "mz_test(${name}): no sources under ${M_DIRS}")
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${M_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test discovery splits list-valued test properties, so the test environment is set from inside
  # the binary instead (tests/support/TestEnvironment.cpp; variables already set win).
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp TARGET_DIRECTORY ${name}
    PROPERTIES COMPILE_DEFINITIONS
    "MZ_TEST_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";MZ_TEST_BUILD_DIR=\"${PROJECT_BINARY_DIR}\";MZ_TEST_RESOURCES_DIR=\"${MAZEGAME_RESOURCES_DIR}\";MZ_TEST_ASSET_LISTS_DIR=\"${MAZEGAME_ASSET_LISTS_DIR}\"")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120)
endfunction()
