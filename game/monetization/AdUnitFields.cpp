/*
 * Checks the named values in the order given and reports the first empty one, so several empty
 * fields surface one at a time.
 */
#include "game/monetization/AdUnitFields.h"

namespace game {

std::string AdUnitFields::EmptyField(std::initializer_list<std::pair<std::string_view, const std::string*>> fields) {
    for (const auto& [name, value] : fields)
        if (value->empty()) return std::string(name) + ": is empty; set the ad network's unit identifier (or keyword)";
    return {};
}

}  // namespace game
