/*
 * Decodes the label's text afresh on each call, caching nothing.
 */
#include "engine/ui/TextLabel.h"

#include "engine/ui/Utf8.h"

namespace engine {

std::u32string TextLabel::Codepoints() const { return DecodeUtf8(text); }

}  // namespace engine
