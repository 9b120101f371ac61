# Heavy headers nearly every file includes. They are compiled once, by squadrun_pch, and every
# headless library reuses that result; the tests share test_support's (the same list plus
# GoogleTest). A reused header is only valid with the same compile options and definitions,
# so a target that adds its own (engine_render's SDL flags) compiles a private copy, and with
# -Werror a mismatch (GCC's -Winvalid-pch) fails the build instead of silently slowing it.
set(SQUADRUN_PCH_HEADERS
  <algorithm> <functional> <memory> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/squadrun_pch.cpp CONTENT "// compiles the shared precompiled header\n")
add_library(squadrun_pch OBJECT ${CMAKE_BINARY_DIR}/squadrun_pch.cpp)
target_link_libraries(squadrun_pch PRIVATE nlohmann_json::nlohmann_json glm::glm)
target_precompile_headers(squadrun_pch PRIVATE ${SQUADRUN_PCH_HEADERS})
