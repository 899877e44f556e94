# plotwise_library(NAME) builds one static library from the .cpp files of the
# calling folder (not its subfolders). A folder without sources yet becomes an
# interface library so that others can already link to it.
function(plotwise_library name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(_src)
    add_library(${name} STATIC ${_src} ${_hdr})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# plotwise_link(NAME deps...) links whether NAME has sources yet or not.
function(plotwise_link name)
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# plotwise_uses(NAME FOLDERS... [EXTERNAL libs...]) links NAME to the libraries
# of the given project folders (graph/state -> graph_state) and to the external
# libraries, and makes the build fail when a file of NAME's folder includes a
# header of a project folder that is neither its own nor one of FOLDERS, so
# that the layers of the program keep pointing one way.
function(plotwise_uses name)
  cmake_parse_arguments(PARSE_ARGV 1 _uses "" "" "EXTERNAL")
  set(_libs "")
  foreach(_folder IN LISTS _uses_UNPARSED_ARGUMENTS)
    string(REPLACE "/" "_" _lib ${_folder})
    list(APPEND _libs ${_lib})
  endforeach()
  plotwise_link(${name} ${_libs} ${_uses_EXTERNAL})
  set_property(GLOBAL APPEND PROPERTY PLOTWISE_LAYERED ${name})
  set_property(GLOBAL PROPERTY PLOTWISE_USES_${name} ${_libs})
  file(RELATIVE_PATH _own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB _files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _files)
    return()
  endif()
  string(REPLACE ";" "|" _allowed "${_own};${_uses_UNPARSED_ARGUMENTS}")
  string(REPLACE ";" "|" _sources "${_files}")
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes_checked)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} "-DALLOWED=${_allowed}" "-DSOURCES=${_sources}" "-DSTAMP=${_stamp}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${_files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking what ${name} includes" VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${_stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# plotwise_check_layers() stops the configuration when libraries declared with
# plotwise_uses reach themselves again through the libraries they use.
function(plotwise_check_layers)
  get_property(_all GLOBAL PROPERTY PLOTWISE_LAYERED)
  foreach(_start IN LISTS _all)
    get_property(_todo GLOBAL PROPERTY PLOTWISE_USES_${_start})
    set(_seen "")
    while(_todo)
      list(POP_FRONT _todo _lib)
      if(_lib STREQUAL _start)
        message(FATAL_ERROR "${_start} uses itself through the libraries it uses; the layers must point one way")
      endif()
      if(NOT _lib IN_LIST _seen)
        list(APPEND _seen ${_lib})
        get_property(_next GLOBAL PROPERTY PLOTWISE_USES_${_lib})
        list(APPEND _todo ${_next})
      endif()
    endwhile()
  endforeach()
endfunction()
