# Run after a product target is built: fails when one of its OBJECTS read a
# file that its folder may not use. What an object read is the compiler's own
# list (kept by keep_reads.sh as OBJECT.reads), so every spelling of an
# include, every include folder, link or generated header counts as what it
# really is. OBJECTS is "|"-separated; RULES is the file plotwise_check_reads
# writes, which names the folders with a rule (PLOTWISE_RULED) and, for each,
# the folders its objects may read (PLOTWISE_MAY_<folder>: the folder itself
# and every folder it uses, directly or through the folders it uses).
#
# The rules, in order:
# - An object belongs to the folder of its source as the build names it (a
#   generated source in the build folder to the source folder that build
#   folder mirrors); that folder must have a rule.
# - A file read is judged by its real path, links resolved: a header linked
#   into a folder from another belongs to the folder it really lives in.
# - A file of the build folder belongs to the nearest folder with a rule that
#   its place mirrors (a target's generated files to the target's folder); a
#   file of the build folder that mirrors none belongs to no layer and may not
#   be read.
# - A file of the source tree belongs to its own folder exactly: a layer may
#   not reach into its own subfolders or its parents.
# - A file outside both trees (the system's and Qt's headers) is not judged.
cmake_minimum_required(VERSION 3.25)
include(${RULES})
file(REAL_PATH "${ROOT}" _root)
file(REAL_PATH "${BINARY}" _binary)
string(REPLACE "|" ";" _objects "${OBJECTS}")
file(REMOVE ${STAMP})

# The folder with a rule that a relative path of the build folder mirrors.
function(_mirrored relative out)
  set(_folder "${relative}")
  while(NOT _folder STREQUAL "")
    cmake_path(GET _folder PARENT_PATH _folder)
    if(_folder IN_LIST PLOTWISE_RULED)
      set(${out} "${_folder}" PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# LAYER: the folder a path belongs to, "" for none, "-" when not judged; SHOWN:
# how the path is named in a message.
function(_layer_of path out_layer out_shown)
  cmake_path(IS_PREFIX _binary "${path}" NORMALIZE _built)
  cmake_path(IS_PREFIX _root "${path}" NORMALIZE _source)
  if(_built)
    file(RELATIVE_PATH _relative "${_binary}" "${path}")
    _mirrored("${_relative}" _layer)
    set(${out_shown} "<build>/${_relative}" PARENT_SCOPE)
  elseif(_source)
    file(RELATIVE_PATH _relative "${_root}" "${path}")
    cmake_path(GET _relative PARENT_PATH _layer)
    if(_layer STREQUAL "")
      # The top of the tree is no layer's.
      set(_layer ".")
    endif()
    set(${out_shown} "${_relative}" PARENT_SCOPE)
  else()
    set(_layer "-")
    set(${out_shown} "${path}" PARENT_SCOPE)
  endif()
  set(${out_layer} "${_layer}" PARENT_SCOPE)
endfunction()

set(_wrong "")
foreach(_object IN LISTS _objects)
  if(NOT EXISTS "${_object}.reads")
    list(APPEND _wrong "${_object}: the compiler left no list of the files it read")
    continue()
  endif()
  file(READ "${_object}.reads" _text)
  # The first line is the folder the compile ran in; then one make rule,
  # "object: source header... ", continued over lines, spaces escaped.
  string(FIND "${_text}" "\n" _eol)
  string(SUBSTRING "${_text}" 0 ${_eol} _cwd)
  math(EXPR _eol "${_eol} + 1")
  string(SUBSTRING "${_text}" ${_eol} -1 _text)
  string(REPLACE "\\\n" " " _text "${_text}")
  string(REPLACE "\\ " "<space>" _text "${_text}")
  string(REGEX REPLACE "^[^:]*:" "" _text "${_text}")
  string(REGEX REPLACE "[ \t\r\n]+" ";" _files "${_text}")
  list(REMOVE_ITEM _files "")
  if(NOT _files)
    list(APPEND _wrong "${_object}: its list of the files it read is empty")
    continue()
  endif()

  # The object's own folder, from its source as the build names it.
  list(GET _files 0 _source)
  string(REPLACE "<space>" " " _source "${_source}")
  cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY "${_cwd}" NORMALIZE)
  _layer_of("${_source}" _own _source_shown)
  if(_own STREQUAL "-" OR _own STREQUAL "" OR NOT _own IN_LIST PLOTWISE_RULED)
    list(APPEND _wrong "${_source_shown} is built in a folder with no rule of what it may read")
    continue()
  endif()
  set(_may "${PLOTWISE_MAY_${_own}}")

  foreach(_file IN LISTS _files)
    string(REPLACE "<space>" " " _file "${_file}")
    cmake_path(ABSOLUTE_PATH _file BASE_DIRECTORY "${_cwd}" NORMALIZE)
    # Objects of one target read mostly the same headers: each is looked
    # up once.
    if(DEFINED "_real_${_file}")
      set(_real "${_real_${_file}}")
      set(_layer "${_layer_${_file}}")
      set(_shown "${_shown_${_file}}")
    else()
      file(REAL_PATH "${_file}" _real)
      _layer_of("${_real}" _layer _shown)
      set("_real_${_file}" "${_real}")
      set("_layer_${_file}" "${_layer}")
      set("_shown_${_file}" "${_shown}")
    endif()
    if(_layer STREQUAL "-" OR _layer IN_LIST _may)
      continue()
    endif()
    if(NOT _real STREQUAL _file)
      _layer_of("${_file}" _ignored _named)
      set(_shown "${_named}, which is ${_shown}")
    endif()
    if(_layer STREQUAL "")
      list(APPEND _wrong "${_source_shown} reads ${_shown}, a file of the build folder in no layer")
    else()
      list(APPEND _wrong "${_source_shown} reads ${_shown}")
    endif()
    list(JOIN _may ", " _list)
    set(_allowed_${_own} "${_own} may read ${_list}")
    list(APPEND _folders ${_own})
  endforeach()
endforeach()

if(_wrong)
  list(REMOVE_DUPLICATES _wrong)
  list(JOIN _wrong "\n  " _text)
  set(_why "")
  if(_folders)
    list(REMOVE_DUPLICATES _folders)
    foreach(_folder IN LISTS _folders)
      string(APPEND _why "\n(${_allowed_${_folder}})")
    endforeach()
  endif()
  message(FATAL_ERROR "${TARGET} was built from files its layer may not use:\n  ${_text}${_why}")
endif()
file(TOUCH ${STAMP})
