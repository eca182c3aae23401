# The kinds of target that the project is made of.

# tessaro_add_module(<name> SOURCES <file>... [DEPENDS <module>...])
#
# One folder of src/ as the object library tessaro_<name>. Linking tessaro::<name> brings in its
# objects and those of the modules that it depends on.
function(tessaro_add_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  list(TRANSFORM arg_DEPENDS PREPEND tessaro::)

  add_library(tessaro_${name} OBJECT ${arg_SOURCES})
  target_include_directories(tessaro_${name}
    PUBLIC "${PROJECT_SOURCE_DIR}/include" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(tessaro_${name} PUBLIC ${arg_DEPENDS})

  add_library(tessaro_${name}_objects INTERFACE)
  target_link_libraries(tessaro_${name}_objects INTERFACE tessaro_${name})
  # The objects go into programs and shared libraries, not into the archives on the way there.
  set(is_linked "$<IN_LIST:$<TARGET_PROPERTY:TYPE>,EXECUTABLE$<SEMICOLON>SHARED_LIBRARY>")
  target_sources(tessaro_${name}_objects INTERFACE "$<${is_linked}:$<TARGET_OBJECTS:tessaro_${name}>>")
  add_library(tessaro::${name} ALIAS tessaro_${name}_objects)
endfunction()

# tessaro_add_support(<name> SOURCES <file>... [LINK <target>...])
#
# A library support::<name> of helpers that tests, benchmarks and fuzz targets share.
function(tessaro_add_support name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_library(support_${name} STATIC EXCLUDE_FROM_ALL ${arg_SOURCES})
  target_include_directories(support_${name} PUBLIC "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(support_${name} PUBLIC ${arg_LINK})
  add_library(support::${name} ALIAS support_${name})
endfunction()

# tessaro_add_test(<name> SOURCES <file>... LINK <target>...)
#
# The GoogleTest program <name>_test. CTest runs each of its tests in a process of its own, as
# <name>.<suite>.<test> under the label <name>.
function(tessaro_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(${name}_test ${arg_SOURCES})
  target_link_libraries(${name}_test PRIVATE ${arg_LINK} support::files GTest::gmock_main)
  # Optimising a test's own code costs more time than it saves.
  target_compile_options(${name}_test PRIVATE -O0)
  gtest_discover_tests(${name}_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_PREFIX ${name}. PROPERTIES LABELS ${name} TIMEOUT 600)
endfunction()

# tessaro_add_benchmark(<name> SOURCES <file>... LINK <target>...)
#
# The Google Benchmark program <name>_benchmark.
function(tessaro_add_benchmark name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(${name}_benchmark ${arg_SOURCES})
  target_link_libraries(${name}_benchmark PRIVATE ${arg_LINK} benchmark::benchmark_main)
endfunction()

# tessaro_add_fuzzer(<name> SOURCES <file>... LINK <target>...)
#
# The libFuzzer program <name>_fuzzer; fuzz/FuzzTarget.h says what its source defines.
function(tessaro_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  add_executable(${name}_fuzzer ${arg_SOURCES})
  target_link_libraries(${name}_fuzzer PRIVATE ${arg_LINK} fuzz_target)
  target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
endfunction()
