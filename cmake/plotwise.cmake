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
# libraries, and checks what the files of NAME's folder include (see
# plotwise_check_includes), so that the layers of the program keep pointing one way.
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
  plotwise_check_includes(${name} ${_uses_UNPARSED_ARGUMENTS})
endfunction()

# plotwise_check_includes(NAME FOLDERS...) makes the build fail when a source
# or header of the calling folder includes, in any spelling, a header of a
# project folder that is neither its own nor one of FOLDERS. The check runs in
# every build (target NAME_includes), and before NAME when there is a target
# NAME, so that a folder is checked even where its program is not built.
function(plotwise_check_includes name)
  file(RELATIVE_PATH _own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY PLOTWISE_CHECKED_FOLDERS ${_own})
  file(GLOB _files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.hpp ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
  if(NOT _files)
    return()
  endif()
  string(REPLACE ";" "|" _allowed "${_own};${ARGN}")
  string(REPLACE ";" "|" _sources "${_files}")
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes_checked)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} "-DROOT=${PROJECT_SOURCE_DIR}" "-DALLOWED=${_allowed}"
            "-DSOURCES=${_sources}" "-DSTAMP=${_stamp}"
            -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${_files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking what ${name} includes" VERBATIM)
  add_custom_target(${name}_includes ALL DEPENDS ${_stamp})
  # NAME may be made further down its CMakeLists.txt, or not at all.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _plotwise_check_before [[${name}]])")
endfunction()

function(_plotwise_check_before name)
  if(TARGET ${name})
    add_dependencies(${name} ${name}_includes)
  endif()
endfunction()

# plotwise_check_folders(FOLDERS...) stops the configuration when a folder
# under one of FOLDERS holds sources or headers that no include check covers:
# a new folder of the product declares what it may use before it builds.
function(plotwise_check_folders)
  get_property(_checked GLOBAL PROPERTY PLOTWISE_CHECKED_FOLDERS)
  set(_unchecked "")
  foreach(_top IN LISTS ARGN)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${_top}/*.cpp ${PROJECT_SOURCE_DIR}/${_top}/*.h
         ${PROJECT_SOURCE_DIR}/${_top}/*.hpp ${PROJECT_SOURCE_DIR}/${_top}/*.inc)
    foreach(_file IN LISTS _files)
      get_filename_component(_folder ${_file} DIRECTORY)
      if(NOT _folder IN_LIST _checked AND NOT _folder IN_LIST _unchecked)
        list(APPEND _unchecked ${_folder})
      endif()
    endforeach()
  endforeach()
  if(_unchecked)
    list(JOIN _unchecked ", " _text)
    message(FATAL_ERROR "No include check covers ${_text}: declare what each may use "
                        "with plotwise_uses or plotwise_check_includes in its CMakeLists.txt")
  endif()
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
