# Heavy headers nearly every file includes; compiled once per target (or reused by the tests)
# to keep a clean sanitizer build quick on a small machine.
set(SQUADRUN_PCH_HEADERS
  <algorithm> <functional> <memory> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
