include(${CMAKE_CURRENT_LIST_DIR}/Pch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Glob.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Unity.cmake)

# squadrun_module(NAME [OWN_PCH] SOURCES... DEPS targets...)
# One static library per engine module (and one for the game). DEPS are its allowed
# dependencies: the IncludeRules test (tests/rules) fails on an include of a module that is not
# listed, and on a listed module that nothing includes. OWN_PCH: the module's compile flags
# differ from the shared precompiled header's (see Pch.cmake).
function(squadrun_module name)
  cmake_parse_arguments(ARG "OWN_PCH" "" "SOURCES;DEPS" ${ARGN})
  # the module table the include rules are checked against (tests/rules)
  set_property(GLOBAL APPEND PROPERTY SQUADRUN_MODULES ${name})
  set_property(GLOBAL PROPERTY SQUADRUN_MODULE_DEPS_${name} ${ARG_DEPS})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} nlohmann_json::nlohmann_json glm::glm)
    if(ARG_OWN_PCH)
      target_precompile_headers(${name} PRIVATE ${SQUADRUN_PCH_HEADERS})
    else()
      target_precompile_headers(${name} REUSE_FROM squadrun_pch)
    endif()
    squadrun_unity(${name} ${ARG_SOURCES})
  else()
    # a module whose first sources have not landed yet
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
