# squadrun_unity(TARGET SOURCES...)
# Compiles TARGET's sources in batches of at most SQUADRUN_UNITY_BATCH, each batch from one
# folder. A batch is rebuilt when any header one of its sources includes changes, so batches
# that mix folders (the squad's and the interface's sources, say) spread an edit to one
# subsystem's header over objects that have nothing to do with it, and large batches turn a
# header that reaches a few sources into most of the objects.
set(SQUADRUN_UNITY_BATCH 8 CACHE STRING "Sources per unity batch, within one folder")

function(squadrun_unity target)
  if(NOT SQUADRUN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  set(folder_of_last "")
  set(count 0)
  set(batch 0)
  foreach(source ${ARGN})
    get_filename_component(folder ${source} DIRECTORY)
    if(NOT folder STREQUAL folder_of_last OR count EQUAL SQUADRUN_UNITY_BATCH)
      math(EXPR batch "${batch} + 1")
      set(count 0)
      set(folder_of_last ${folder})
    endif()
    math(EXPR count "${count} + 1")
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP batch_${batch})
  endforeach()
endfunction()
