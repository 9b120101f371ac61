// FontLocator in the browser: the page's data holds one font, subset at build time to the
// characters the game shows (scripts/web), at a fixed place.
#include "engine/render/FontLocator.h"

#include "engine/render/FontFace.h"

namespace engine {

namespace {

constexpr char32_t kCjkProbe = U'中';
constexpr const char* kPackedFont = "/font/squadrun.ttf";

}  // namespace

bool FontLocator::CheckCjk(const FontLocation& font, std::string& error) {
    FontFace face;
    if (!face.Open(font, error)) return false;
    if (face.HasGlyph(kCjkProbe)) return true;
    error = "text: the packed font '" + font.path + "' has no Chinese characters";
    return false;
}

bool FontLocator::Find(std::string_view, FontLocation& out, std::string& error) {
    out.path = kPackedFont;
    out.faceIndex = 0;
    return CheckCjk(out, error);
}

}  // namespace engine
