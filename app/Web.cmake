# The WebAssembly builds of the app. squadrun-headless runs under node with the host's files
# (NODERAWFS), so its simulation can be compared with the desktop's and timed.
# The session's sources compile alike for both builds: once, into both libraries.
add_library(squadrun_app_session OBJECT ${SQUADRUN_SESSION_SOURCES})
target_include_directories(squadrun_app_session PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(squadrun_app_session PUBLIC game squadrun_autoplay)

add_library(squadrun_app_headless STATIC $<TARGET_OBJECTS:squadrun_app_session> NoWindow.cpp)
target_include_directories(squadrun_app_headless PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(squadrun_app_headless PUBLIC game squadrun_autoplay)

add_executable(squadrun-headless main.cpp)
target_link_libraries(squadrun-headless PRIVATE squadrun_app_headless CLI11::CLI11)
target_compile_definitions(squadrun-headless PRIVATE SQUADRUN_DEFAULT_CONTENT_DIR="${SQUADRUN_CONTENT_DIR}")
target_link_options(squadrun-headless PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)

# The page: the same game in a canvas, the content and the font packed beside it.
set(SQUADRUN_WEB_FONT "" CACHE FILEPATH "The font subset the page draws its text with (scripts/web makes it)")
if(NOT EXISTS "${SQUADRUN_WEB_FONT}")
  message(FATAL_ERROR "SQUADRUN_WEB_FONT: no font at \"${SQUADRUN_WEB_FONT}\" (scripts/web makes the subset)")
endif()
add_library(squadrun_app_browser STATIC $<TARGET_OBJECTS:squadrun_app_session> BrowserRun.cpp BrowserInput.cpp
  WebAudioMixer.cpp)
target_include_directories(squadrun_app_browser PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(squadrun_app_browser PUBLIC game engine_render squadrun_autoplay)

set(page_dir ${CMAKE_CURRENT_BINARY_DIR}/page)
add_executable(squadrun-page main.cpp)
set_target_properties(squadrun-page PROPERTIES OUTPUT_NAME squadrun RUNTIME_OUTPUT_DIRECTORY ${page_dir})
target_link_libraries(squadrun-page PRIVATE squadrun_app_browser CLI11::CLI11)
target_compile_definitions(squadrun-page PRIVATE SQUADRUN_DEFAULT_CONTENT_DIR="/content")
target_link_options(squadrun-page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMAX_WEBGL_VERSION=2
  -sMIN_WEBGL_VERSION=2 -sTOTAL_STACK=1048576 -lidbfs.js -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=['callMain','ccall','FS','IDBFS','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${SQUADRUN_CONTENT_DIR}@/content" "SHELL:--preload-file ${SQUADRUN_WEB_FONT}@/font/squadrun.ttf")
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${SQUADRUN_CONTENT_DIR}/*)
set_property(TARGET squadrun-page APPEND PROPERTY LINK_DEPENDS ${SQUADRUN_WEB_FONT} ${content_files}
  ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html)
add_custom_command(TARGET squadrun-page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${page_dir}/index.html)
