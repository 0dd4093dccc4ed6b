# Shared compile settings and the helpers that every folder uses to declare its targets.

# qv_warnings: the program's own code. No implicit const char* <-> QString conversion, so that
# every text says how it is encoded.
add_library(qv_warnings INTERFACE)
target_compile_options(qv_warnings INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(qv_warnings INTERFACE QT_USE_QSTRINGBUILDER QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

# qv_test_warnings: the tests keep plain literals for expected texts (ASCII throughout).
add_library(qv_test_warnings INTERFACE)
target_compile_options(qv_test_warnings INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(qv_test_warnings INTERFACE QT_USE_QSTRINGBUILDER)

# qv_logic_library(<name> SOURCES ... [LIBS ...])
# A widget-free static library: Qt Core/Gui/Sql/Concurrent only.
function(qv_logic_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui ${ARG_LIBS} PRIVATE qv_warnings)
endfunction()

# qv_widgets_library(<name> SOURCES ... [LIBS ...])
# The windows of a subsystem: thin Qt Widgets classes over its logic library.
function(qv_widgets_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets ${ARG_LIBS} PRIVATE qv_warnings)
endfunction()

# qv_gtest(<name> SOURCES ... LIBS ... [WIDGETS])
# One test executable per topic. Every test runs headless on the offscreen platform.
function(qv_gtest name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WIDGETS)
    set(main qv_test_main_widgets)
  else()
    set(main qv_test_main_gui)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qv_test_support ${main} GTest::gtest qv_test_warnings)
  # The discovered tests take their properties as one flat list of names and values, so
  # ENVIRONMENT holds one variable: a second one would swallow TIMEOUT and leave a hung test
  # running for ever. The support code finds the source folder through its compiled-in path.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120
    DISCOVERY_TIMEOUT 60)
endfunction()

# qv_benchmark(<name> SOURCES ... LIBS ... [CORE_MAIN])
# CORE_MAIN supplies a main that runs the benchmarks inside a QCoreApplication.
function(qv_benchmark name)
  cmake_parse_arguments(ARG "CORE_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark qv_warnings)
  if(ARG_CORE_MAIN)
    target_link_libraries(${name} PRIVATE qv_bench_main_core)
  endif()
endfunction()

# Subfolders that bring their own CMakeLists.txt are picked up without editing a shared list.
macro(qv_add_subfolders)
  file(GLOB _qv_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _qv_children)
  foreach(_child ${_qv_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# qv_subsystem(<name> [LIBS ...] [WIDGET_LIBS ...])
# A subsystem folder holds widget-free logic at any depth and its windows under widgets/.
# It yields the logic library qv_<name> and the windows library qv_<name>_widgets.
# Sources are globbed so that new files need no edit of a shared list.
function(qv_subsystem name)
  cmake_parse_arguments(ARG "" "" "LIBS;WIDGET_LIBS" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(logic "")
  set(widgets "")
  foreach(f ${all})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(rel MATCHES "^widgets/")
      list(APPEND widgets ${f})
    elseif(NOT rel MATCHES "^main[/.]")
      list(APPEND logic ${f})
    endif()
  endforeach()
  if(NOT logic)
    # Written only when its content changes, so that a configure does not force a rebuild.
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/qv_${name}_empty.cpp CONTENT "// no logic sources yet\n")
    set(logic ${CMAKE_CURRENT_BINARY_DIR}/qv_${name}_empty.cpp)
  endif()
  qv_logic_library(qv_${name} SOURCES ${logic} LIBS ${ARG_LIBS})
  if(widgets)
    qv_widgets_library(qv_${name}_widgets SOURCES ${widgets} LIBS qv_${name} qv_kit ${ARG_WIDGET_LIBS})
  endif()
endfunction()
