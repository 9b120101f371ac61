/*
 * Joins the non-empty parts with ": ", so empty parts leave no stray separator behind.
 */
#include "engine/content/ContentError.h"

namespace engine {

std::string ContentError::ToString() const {
    std::string text = file;
    if (!path.empty()) text += (text.empty() ? "" : ": ") + path;
    if (!message.empty()) text += (text.empty() ? "" : ": ") + message;
    return text;
}

}  // namespace engine
