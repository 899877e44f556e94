# Breaks the layer check on purpose in each way round it ever had, in a scratch
# copy of the product, and expects the build to refuse every one: the checks
# (cmake/check_includes.cmake on the text, cmake/check_reads.cmake on what the
# compiler read, and plotwise_uses) are what keep the layers pointing one
# way, so a way round them is a fault no other test sees.
# Run by ctest: cmake -DSOURCE=<tree> -DWORK=<scratch> -DGENERATOR=<gen> -P this file.
cmake_minimum_required(VERSION 3.25)

set(_tree ${WORK}/tree)
set(_build ${WORK}/build)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${_tree})
foreach(_part CMakeLists.txt cmake graph platform zelvar tools bench help)
  file(COPY ${SOURCE}/${_part} DESTINATION ${_tree})
endforeach()
# A test header, as the test programs have them.
file(WRITE ${_tree}/tests/support/test_only.h "#pragma once\n")

set(_failures "")

function(configure_scratch out_result out_text)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${_tree} -B ${_build} -G ${GENERATOR}
            -DPLOTWISE_TESTS=OFF -DPLOTWISE_BENCH=OFF
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(${out_result} ${_result} PARENT_SCOPE)
  set(${out_text} "${_out}${_err}" PARENT_SCOPE)
endfunction()

cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
function(build_checks out_result out_text)
  # Every check runs afresh, whatever the file clock says: a line appended
  # within the same tick as the last check's stamp leaves the file no newer
  # than the stamp, and the build would take the old verdict.
  file(GLOB_RECURSE _stamps ${_build}/*.includes_checked)
  if(_stamps)
    file(REMOVE ${_stamps})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${_build} --parallel ${_cores} --target ${ARGN}
    RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(${out_result} ${_result} PARENT_SCOPE)
  set(${out_text} "${_out}${_err}" PARENT_SCOPE)
endfunction()

set(_all_checks graph_includes graph_plot_includes graph_state_includes zelvar_engine_includes
    zelvar-register_includes bench_engine_includes graph_plot_reads)

# File times move in the clock's coarse ticks: an edit in the tick of the
# last build's outputs would look older than them to the build tool. A file
# is changed only once the clock has moved on past the last build.
function(edit_later)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.02)
endfunction()

configure_scratch(_result _text)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "The untouched scratch copy does not configure:\n${_text}")
endif()
build_checks(_result _text ${_all_checks})
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "The untouched scratch copy fails its include checks:\n${_text}")
endif()

# Each row: the case, the file that gets the line, the line, the check that
# must refuse it, and the words its refusal must hold.
set(_cases
  "quoted form|graph/plot/axes.h|#include \"graph/shell/PX_main.h\"|graph_plot_includes|includes graph/shell/PX_main.h"
  "angle form|graph/plot/axes.h|#include <graph/shell/PX_main.h>|graph_plot_includes|includes graph/shell/PX_main.h"
  "dot-dot form|graph/plot/axes.h|#include \"../shell/PX_main.h\"|graph_plot_includes|includes ../shell/PX_main.h (graph/shell/PX_main.h)"
  "dot-dot angle form|graph/plot/axes.cpp|#  include <graph/plot/../shell/PX_main.h>|graph_plot_includes|(graph/shell/PX_main.h)"
  "header named by a macro|graph/plot/axes.cpp|#include PLOTWISE_SOME_HEADER|graph_plot_includes|names its header through a macro"
  "test header from a library|graph/state/program_state.h|#include \"tests/support/test_only.h\"|graph_state_includes|includes tests/support/test_only.h"
  "test header by dot-dot|graph/state/program_state.cpp|#include \"../../tests/support/test_only.h\"|graph_state_includes|(tests/support/test_only.h)"
  "engine reaching the platform|zelvar/engine/calculator.h|#include <platform/runtime/runtime_error.h>|zelvar_engine_includes|includes platform/runtime/runtime_error.h"
  "the program's main skipping the shell|graph/main.cpp|#include \"graph/plot/axes.h\"|graph_includes|includes graph/plot/axes.h"
  "the register tool|tools/zelvar_register.cpp|#include \"zelvar/engine/calculator.h\"|zelvar-register_includes|includes zelvar/engine/calculator.h"
  "a benchmark, built or not|bench/engine/engine_bench.cpp|#include \"graph/shell/PX_main.h\"|bench_engine_includes|includes graph/shell/PX_main.h")

foreach(_case IN LISTS _cases)
  string(REPLACE "|" ";" _row "${_case}")
  list(GET _row 0 _name)
  list(GET _row 1 _file)
  list(GET _row 2 _line)
  list(GET _row 3 _check)
  list(GET _row 4 _words)
  file(READ ${_tree}/${_file} _kept)
  edit_later()
  file(APPEND ${_tree}/${_file} "\n${_line}\n")
  build_checks(_result _text ${_check})
  edit_later()
  file(WRITE ${_tree}/${_file} "${_kept}")
  string(FIND "${_text}" "${_words}" _at)
  if(_result EQUAL 0)
    list(APPEND _failures "${_name}: the build accepted '${_line}' in ${_file}")
  elseif(_at EQUAL -1)
    list(APPEND _failures "${_name}: the build failed, but not with '${_words}':\n${_text}")
  else()
    message(STATUS "refused as it should: ${_name}")
  endif()
endforeach()

# Ways round the text that only the compiler's own list of what it read
# shows. Each case adds LINE to graph/plot/axes.cpp, CMAKE to
# graph/plot/CMakeLists.txt and runs SETUP first; the plot library's build
# must fail with WORDS.
function(make_def)
  file(WRITE ${_tree}/graph/plot/axes_extra.def "#include \"graph/shell/PX_main.h\"\n")
endfunction()
function(make_link)
  file(CREATE_LINK ../shell/PX_main.h ${_tree}/graph/plot/main_view.h SYMBOLIC)
endfunction()

function(compiled_case name)
  cmake_parse_arguments(PARSE_ARGV 1 _case "" "LINE;CMAKE;SETUP;WORDS" "")
  set(_cpp ${_tree}/graph/plot/axes.cpp)
  set(_lists ${_tree}/graph/plot/CMakeLists.txt)
  file(READ ${_cpp} _kept_cpp)
  file(READ ${_lists} _kept_lists)
  edit_later()
  if(_case_SETUP)
    cmake_language(CALL ${_case_SETUP})
  endif()
  file(APPEND ${_cpp} "\n${_case_LINE}\n")
  if(_case_CMAKE)
    file(APPEND ${_lists} "\n${_case_CMAKE}\n")
  endif()
  build_checks(_result _text graph_plot_reads)
  edit_later()
  file(WRITE ${_cpp} "${_kept_cpp}")
  if(_case_CMAKE)
    file(WRITE ${_lists} "${_kept_lists}")
  endif()
  file(REMOVE ${_tree}/graph/plot/axes_extra.def ${_tree}/graph/plot/main_view.h)
  string(FIND "${_text}" "${_case_WORDS}" _at)
  if(_result EQUAL 0)
    set(_failures ${_failures} "${name}: the build accepted '${_case_LINE}' in graph/plot/axes.cpp" PARENT_SCOPE)
  elseif(_at EQUAL -1)
    set(_failures ${_failures} "${name}: the build failed, but not with '${_case_WORDS}':\n${_text}" PARENT_SCOPE)
  else()
    message(STATUS "refused as it should: ${name}")
  endif()
endfunction()

compiled_case("digraph spelling" LINE [=[%:include "graph/shell/PX_main.h"]=]
  WORDS "graph/plot/axes.cpp reads graph/shell/PX_main.h")
compiled_case("a file of an extension no glob reads" LINE [=[#include "graph/plot/axes_extra.def"]=]
  SETUP make_def WORDS "graph/plot/axes.cpp reads graph/shell/PX_main.h")
compiled_case("a header linked into the folder" LINE [=[#include "graph/plot/main_view.h"]=]
  SETUP make_link WORDS "graph/plot/axes.cpp reads graph/plot/main_view.h, which is graph/shell/PX_main.h")
compiled_case("an include folder reaching up" LINE [=[#include "PX_main.h"]=]
  CMAKE [=[target_include_directories(graph_plot PRIVATE ${PROJECT_SOURCE_DIR}/graph/shell)]=]
  WORDS "graph/plot/axes.cpp reads graph/shell/PX_main.h")
compiled_case("a header generated into the build folder" LINE [=[#include "made.h"]=]
  CMAKE [=[file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/made/made.h "#include \"graph/shell/PX_main.h\"\n")
target_include_directories(graph_plot PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/made)]=]
  WORDS "graph/plot/axes.cpp reads graph/shell/PX_main.h")
compiled_case("a generated header of no layer" LINE [=[#include "made_at_the_top.h"]=]
  CMAKE [=[file(WRITE ${CMAKE_BINARY_DIR}/made_at_the_top.h "#pragma once\n")
target_include_directories(graph_plot PRIVATE ${CMAKE_BINARY_DIR})]=]
  WORDS "reads <build>/made_at_the_top.h, a file of the build folder in no layer")

# A new folder of sources that declares nothing stops the build at its
# configuration step.
edit_later()
file(WRITE ${_tree}/graph/extra/extra.cpp "#include \"graph/shell/PX_main.h\"\n")
build_checks(_result _text graph_plot_includes)
edit_later()
file(REMOVE_RECURSE ${_tree}/graph/extra)
string(FIND "${_text}" "No include check covers graph/extra" _at)
if(_result EQUAL 0)
  list(APPEND _failures "unchecked folder: the build accepted graph/extra, which declares nothing")
elseif(_at EQUAL -1)
  list(APPEND _failures "unchecked folder: the build failed, but not for graph/extra:\n${_text}")
else()
  message(STATUS "refused as it should: an unchecked folder")
endif()

# Every line taken back out, the same build passes again.
configure_scratch(_result _text)
if(_result EQUAL 0)
  build_checks(_result _text ${_all_checks})
endif()
if(NOT _result EQUAL 0)
  list(APPEND _failures "the restored scratch copy no longer passes:\n${_text}")
endif()

if(_failures)
  list(JOIN _failures "\n" _text)
  message(FATAL_ERROR "${_text}")
endif()
file(REMOVE_RECURSE ${WORK})
