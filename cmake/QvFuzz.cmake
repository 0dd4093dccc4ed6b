# Fuzz targets: each one is a plain program over the shared driver (tests/fuzz/FuzzDriver.cpp)
# that replays its seeds and corpus and then mutates them for a bounded time, registered as a
# test; the sources it reads outside input with are compiled into it with the address and
# undefined-behaviour sanitizers where the compiler has them. Configured with
# -DQV_LIBFUZZER=ON (clang), the same targets are libFuzzer programs; tools/fuzz.sh builds and
# runs them all.
option(QV_LIBFUZZER "Build the fuzz targets as libFuzzer programs (clang)" OFF)
if(QV_LIBFUZZER)
  # The driver keeps its own main and hands over to libFuzzer: the library without its main.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer_no_main-${CMAKE_SYSTEM_PROCESSOR}.a
                  OUTPUT_VARIABLE QV_FUZZER_LIBRARY OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${QV_FUZZER_LIBRARY}")
    message(FATAL_ERROR "libFuzzer not found (clang++ and the package libclang-rt-14-dev)")
  endif()
endif()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=address,undefined")
check_cxx_source_compiles("int main() { return 0; }" QV_HAVE_FUZZ_SANITIZERS)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

# qv_fuzz_target(<name> SOURCES ... [LIBS ...] [ARGS ...])
# ARGS are the corpus folders handed to the program (in the test and in tools/fuzz.sh).
function(qv_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/FuzzDriver.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE Qt6::Core qv_warnings ${ARG_LIBS})
  if(QV_LIBFUZZER)
    target_compile_definitions(${name} PRIVATE QV_LIBFUZZER=1)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
    target_link_options(${name} PRIVATE -fsanitize=address,undefined)
    target_link_libraries(${name} PRIVATE ${QV_FUZZER_LIBRARY})
  elseif(QV_HAVE_FUZZ_SANITIZERS)
    target_compile_options(${name} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    target_link_options(${name} PRIVATE -fsanitize=address,undefined)
  endif()
  if(QV_LIBFUZZER)
    # As a test, a libFuzzer program replays its seeds and corpus once (-runs=0); tools/fuzz.sh
    # is where it mutates them. libFuzzer refuses a folder that is not there, which the plain
    # driver skips (the real tables beside the checkout, say): only the folders present go.
    set(present "")
    foreach(folder ${ARG_ARGS})
      if(IS_DIRECTORY ${folder})
        list(APPEND present ${folder})
      endif()
    endforeach()
    add_test(NAME ${name} COMMAND ${name} -runs=0 ${present})
    # The sanitizer suite's options hold, leak detection included.
    set(environment "QT_QPA_PLATFORM=offscreen")
  else()
    add_test(NAME ${name} COMMAND ${name} --seconds 3 ${ARG_ARGS})
    set(environment "ASAN_OPTIONS=detect_leaks=0;QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")
  # The list tools/fuzz.sh reads: one line per target, its name and its corpus folders.
  list(JOIN ARG_ARGS " " folders)
  file(APPEND ${PROJECT_BINARY_DIR}/fuzz_targets.txt "${name} ${folders}\n")
  set_property(GLOBAL APPEND PROPERTY QV_FUZZ_TARGETS ${name})
endfunction()
