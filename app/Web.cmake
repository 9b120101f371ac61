# The WebAssembly builds of the app. squadrun-headless runs under node with the host's files
# (NODERAWFS), so its simulation can be compared with the desktop's and timed.
add_library(squadrun_app_headless STATIC HeadlessRun.cpp GameSession.cpp NoWindow.cpp)
target_include_directories(squadrun_app_headless PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(squadrun_app_headless PUBLIC game squadrun_autoplay)

add_executable(squadrun-headless main.cpp)
target_link_libraries(squadrun-headless PRIVATE squadrun_app_headless CLI11::CLI11)
target_compile_definitions(squadrun-headless PRIVATE SQUADRUN_DEFAULT_CONTENT_DIR="${SQUADRUN_CONTENT_DIR}")
target_link_options(squadrun-headless PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)
