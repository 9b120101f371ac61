# squadrun_unity(TARGET SOURCES...)
# Compiles TARGET's sources in batches of at most SQUADRUN_UNITY_BATCH, each batch from one
# folder. A batch is rebuilt when any header one of its sources includes changes, so batches
# that mix folders (the squad's and the interface's sources, say) spread an edit to one
# subsystem's header over objects that have nothing to do with it, and large batches turn a
# header that reaches a few sources into most of the objects.
#
# The headers in SQUADRUN_UNITY_APART (the engine's class and the reflection templates) reach a
# third to a half of the sources. Within a folder, sources that reach them are batched apart
# from those that do not, so an edit to one of them rebuilds only the batches that use it. What
# a source reaches is read from its quoted includes, followed through the project's headers, when
# CMake configures; a source whose includes change keeps its batch until the next configure,
# which costs at most a larger rebuild, never a wrong one.
set(SQUADRUN_UNITY_BATCH 8 CACHE STRING "Sources per unity batch, within one folder")
set(SQUADRUN_UNITY_APART engine/core/Engine.h engine/reflect/Reflect.h)

# Which of SQUADRUN_UNITY_APART the file at PATH (relative to the source root) reaches.
function(_squadrun_unity_reach path out)
  get_property(known GLOBAL PROPERTY "squadrun_unity_reach:${path}" SET)
  if(known)
    get_property(reached GLOBAL PROPERTY "squadrun_unity_reach:${path}")
    set(${out} "${reached}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "squadrun_unity_reach:${path}" "")  # an include cycle adds nothing
  set(reached "")
  if(path IN_LIST SQUADRUN_UNITY_APART)
    list(APPEND reached ${path})
  endif()
  file(STRINGS "${PROJECT_SOURCE_DIR}/${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(EXISTS "${PROJECT_SOURCE_DIR}/${included}")
      _squadrun_unity_reach("${included}" through)
      list(APPEND reached ${through})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reached)
  set_property(GLOBAL PROPERTY "squadrun_unity_reach:${path}" "${reached}")
  set(${out} "${reached}" PARENT_SCOPE)
endfunction()

function(squadrun_unity target)
  if(NOT SQUADRUN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(batches 0)
  set(keys "")
  foreach(source ${ARGN})
    get_filename_component(absolute ${source} ABSOLUTE)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${absolute}")
    get_filename_component(folder ${relative} DIRECTORY)
    _squadrun_unity_reach("${relative}" reached)
    string(MAKE_C_IDENTIFIER "${folder}|${reached}" key)
    if(NOT key IN_LIST keys OR count_${key} EQUAL SQUADRUN_UNITY_BATCH)
      list(APPEND keys ${key})
      math(EXPR batches "${batches} + 1")
      set(batch_${key} ${batches})
      set(count_${key} 0)
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP batch_${batch_${key}})
  endforeach()
endfunction()
