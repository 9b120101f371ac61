# The WebAssembly configuration (emcmake). Debian's CMake packages of the header-only libraries
# add -isystem /usr/include, which shadows emscripten's own C library, so each gets a target of
# its own here over a folder that holds only its headers. SQLite is compiled from the
# amalgamation scripts/web unpacks (its version and checksum are recorded there).

enable_language(C)

set(SQUADRUN_HOST_INCLUDE_DIR "/usr/include" CACHE PATH "Where the host's header-only libraries live")
set(SQUADRUN_SQLITE_DIR "" CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS "${SQUADRUN_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "SQUADRUN_SQLITE_DIR: no sqlite3.c in \"${SQUADRUN_SQLITE_DIR}\" (scripts/web unpacks it)")
endif()

set(web_include "${CMAKE_BINARY_DIR}/web_include")
function(squadrun_web_header_library target folder)
  string(REPLACE "::" "_" own "${target}")
  if(NOT EXISTS "${SQUADRUN_HOST_INCLUDE_DIR}/${folder}")
    message(FATAL_ERROR "${target}: no ${SQUADRUN_HOST_INCLUDE_DIR}/${folder} (scripts/install-deps installs it)")
  endif()
  file(MAKE_DIRECTORY "${web_include}/${own}")
  file(CREATE_LINK "${SQUADRUN_HOST_INCLUDE_DIR}/${folder}" "${web_include}/${own}/${folder}" SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}/${own}")
endfunction()
squadrun_web_header_library(nlohmann_json::nlohmann_json nlohmann)
squadrun_web_header_library(glm::glm glm)
squadrun_web_header_library(CLI11::CLI11 CLI)
squadrun_web_header_library(stb::stb stb)
# glm and CLI11 headers are third-party: keep their warnings out of -Werror.
foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11 stb::stb)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
endforeach()

# The browser has no threads here: the platform workers run from the frame loop.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(squadrun_sqlite STATIC "${SQUADRUN_SQLITE_DIR}/sqlite3.c")
target_include_directories(squadrun_sqlite SYSTEM PUBLIC "${SQUADRUN_SQLITE_DIR}")
# One connection per page: exclusive locking keeps the WAL index in memory instead of a shared
# mapping of the -shm file, which a browser file system cannot share.
target_compile_definitions(squadrun_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
  SQLITE_DEFAULT_LOCKING_MODE=1)
target_compile_options(squadrun_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS squadrun_sqlite)

# Clear errors (bad arguments, bad content) are thrown and caught: keep exceptions.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
