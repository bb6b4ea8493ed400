# One static library per folder under src/, built from every source in it.
# Subsystems may reach each other in both directions (the match attaches
# opponents, the opponents read the match's slots); CMake repeats static
# libraries on the link line, so such cycles link.
# EXCLUDE: a regular expression of sources left out (one of two
# implementations of an interface, chosen by the build).
function(speed_subsystem name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(speed_${name} STATIC ${sources})
    target_include_directories(speed_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(speed_${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  else()
    add_library(speed_${name} INTERFACE)
    target_include_directories(speed_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(speed_${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# One GoogleTest executable per folder under tests/.
function(speed_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE
    SPEED_ASSET_DIR="${SPEED_ASSET_DIR}"
    SPEED_BINARY="$<TARGET_FILE:speed>")
  # `make test` builds every target before ctest runs, so end-to-end tests find
  # the program at SPEED_BINARY without a build dependency on it.
  add_dependencies(test_${name} speed_assets)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
