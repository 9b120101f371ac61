include(${CMAKE_CURRENT_LIST_DIR}/Pch.cmake)

# squadrun_module(NAME SOURCES... DEPS targets...)
# One static library per engine module or game subsystem. Its links are its allowed
# dependencies: a module that calls into one it does not list fails to link.
function(squadrun_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} nlohmann_json::nlohmann_json glm::glm)
    target_precompile_headers(${name} PRIVATE ${SQUADRUN_PCH_HEADERS})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${SQUADRUN_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  else()
    # a module whose first sources have not landed yet
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
