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
# or header of the calling folder includes, in a spelling its text shows, a
# header of a project folder that is neither its own nor one of FOLDERS. The
# same rule judges what the compiler really read (plotwise_check_reads). The check runs in
# every build (target NAME_includes), and before NAME when there is a target
# NAME, so that a folder is checked even where its program is not built.
function(plotwise_check_includes name)
  file(RELATIVE_PATH _own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY PLOTWISE_CHECKED_FOLDERS ${_own})
  set_property(GLOBAL PROPERTY PLOTWISE_MAY_${_own} ${ARGN})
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

# plotwise_check_reads(FOLDERS...) judges every object of every target built
# under FOLDERS by the compiler's own list of the files it read (see
# cmake/check_reads.cmake): each such target compiles through keep_reads.sh,
# which keeps the list, and gets a check TARGET_reads, built with it, that
# fails the build when an object read a file of a folder its own folder may
# not use, directly or through the folders it uses. The text check of
# plotwise_check_includes stays for what only the text shows: which folder a
# file includes from directly, a header named by a macro, and the folders of
# programs that are not built.
function(plotwise_check_reads)
  get_property(_ruled GLOBAL PROPERTY PLOTWISE_CHECKED_FOLDERS)
  set(_rules "set(PLOTWISE_RULED \"${_ruled}\")\n")
  foreach(_folder IN LISTS _ruled)
    set(_may ${_folder})
    get_property(_todo GLOBAL PROPERTY PLOTWISE_MAY_${_folder})
    while(_todo)
      list(POP_FRONT _todo _next)
      if(NOT _next IN_LIST _may)
        list(APPEND _may ${_next})
        get_property(_more GLOBAL PROPERTY PLOTWISE_MAY_${_next})
        list(APPEND _todo ${_more})
      endif()
    endwhile()
    string(APPEND _rules "set(\"PLOTWISE_MAY_${_folder}\" \"${_may}\")\n")
  endforeach()
  # Written only when changed, so a new configuration without a new rule
  # checks nothing again.
  set(_file ${CMAKE_BINARY_DIR}/plotwise_reads_rules.cmake)
  file(WRITE ${_file}.new "${_rules}")
  file(COPY_FILE ${_file}.new ${_file} ONLY_IF_DIFFERENT)
  file(REMOVE ${_file}.new)

  set(_dirs "")
  foreach(_top IN LISTS ARGN)
    list(APPEND _dirs ${PROJECT_SOURCE_DIR}/${_top})
  endforeach()
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_subs DIRECTORY ${_dir} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subs})
    get_property(_targets DIRECTORY ${_dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_target IN LISTS _targets)
      get_target_property(_type ${_target} TYPE)
      if(NOT _type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      foreach(_lang CXX C)
        # Before any launcher of the target's own, so its compile is the one kept.
        get_target_property(_launcher ${_target} ${_lang}_COMPILER_LAUNCHER)
        set(_keep sh ${PROJECT_SOURCE_DIR}/cmake/keep_reads.sh)
        if(_launcher)
          list(APPEND _keep ${_launcher})
        endif()
        set_target_properties(${_target} PROPERTIES ${_lang}_COMPILER_LAUNCHER "${_keep}")
      endforeach()
      set(_stamp ${CMAKE_BINARY_DIR}/plotwise_reads/${_target}.checked)
      add_custom_command(OUTPUT ${_stamp}
        COMMAND ${CMAKE_COMMAND} "-DROOT=${PROJECT_SOURCE_DIR}" "-DBINARY=${CMAKE_BINARY_DIR}"
                "-DRULES=${_file}" "-DTARGET=${_target}" "-DSTAMP=${_stamp}"
                "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:${_target}>,|>"
                -P ${PROJECT_SOURCE_DIR}/cmake/check_reads.cmake
        DEPENDS ${_target} ${_file} ${PROJECT_SOURCE_DIR}/cmake/check_reads.cmake
        COMMENT "Checking what ${_target} read" VERBATIM)
      add_custom_target(${_target}_reads ALL DEPENDS ${_stamp})
    endforeach()
  endwhile()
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
