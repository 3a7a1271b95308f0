# mb_library(NAME SOURCES... DEPS ...): one static library per source folder.
function(mb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# mb_test(NAME SOURCES... DEPS ... [ENVIRONMENT VAR=value...]): a GoogleTest program registered
# with ctest; the environment applies to each of its tests.
function(mb_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest_main)
  # Stack text in log messages names functions only from the executable's exported symbols; the
  # tests read it. The game leaves its symbols unexported: exporting them makes every library
  # symbol its dynamic linker binds a search through them, a large part of its start-up.
  target_link_options(${name} PRIVATE -rdynamic)
  set(properties TIMEOUT 120)
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# mb_bench(NAME SOURCES... DEPS ...): a benchmark program; it reports figures and never fails a build.
function(mb_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
