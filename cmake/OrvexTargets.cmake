# Helpers shared by every folder's CMakeLists.txt.

set(ORVEX_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough
    # Designated initializers leave members to their defaults on purpose.
    -Wno-missing-field-initializers
    # GCC 12's -Wrestrict misreads the standard library's own std::string
    # copies as overlapping (a short literal assigned, a literal + a string):
    # a compiler fault, fixed in later GCC, that the optimised builds print
    # at dozens of ordinary string expressions. It is off for GCC 12 only.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)

# orvex_warnings(target): our own code builds with warnings as errors, in
# every build type.
function(orvex_warnings target)
  target_compile_options(${target} PRIVATE ${ORVEX_WARNINGS})
endfunction()

# orvex_platform_library(name SOURCES...): a platform piece. It is a shared
# library with default symbol visibility, so that process-wide state (class
# objects a host registers, open registry hives, module resources) exists once
# per process however many plug-in modules load it.
function(orvex_platform_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  orvex_warnings(${name})
endfunction()

# orvex_test(name SOURCES... LIBS libs... [LABELS ...] [ENVIRONMENT "VAR=value"]): one
# GoogleTest binary, registered with CTest; ENVIRONMENT is set for each of its tests.
function(orvex_test name)
  cmake_parse_arguments(T "" "ENVIRONMENT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ORVEX_TESTS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  orvex_warnings(${name})
  set(properties "")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${T_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# orvex_fuzz_target(name SOURCES... [LIBS libs...]): one fuzz target, whose
# SOURCES define LLVMFuzzerTestOneInput and whose seeds are the files in the
# calling folder's seeds/.
# - ORVEX_FUZZ (clang only; scripts/fuzz.sh configures a build folder of its
#   own for it): the libFuzzer program <name>.
# - ORVEX_TESTS: the same sources with the replay driver
#   (testing/fuzz_replay) as the program <name>_replay, and the CTest test
#   <name>_replay (label fuzz_replay), which runs every seed through it. So
#   every test build compiles the target and replays its seeds under the
#   build's sanitizers.
function(orvex_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(ORVEX_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    orvex_warnings(${name})
  endif()
  if(ORVEX_TESTS)
    add_executable(${name}_replay ${F_SOURCES})
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS} testing_fuzz_replay)
    target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
    orvex_warnings(${name}_replay)
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
    set_tests_properties(${name}_replay PROPERTIES LABELS fuzz_replay)
  endif()
endfunction()

include(GoogleTest)
