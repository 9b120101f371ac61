/*
 * Asks fontconfig for the best match to a pattern, then opens that file with FreeType to prove it
 * has Chinese glyphs. Find does the matching and hands its result to CheckCjk, which can also be
 * called alone for a font already known by path. Both use libraries or configurations created and
 * released within the call, so no state is shared between calls.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

// One common ideograph stands in for the whole range; the font's other characters are not
// examined.
constexpr char32_t kCjkProbe = 0x4E2D;  // '中'

std::string FontInstallHint() { return "install " + std::string(FontLocator::kPackage); }

}  // namespace

bool FontLocator::CheckCjk(const FontLocation& font, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "text: FreeType could not start";
        return false;
    }
    FT_Face face = nullptr;
    bool ok = false;
    if (FT_New_Face(library, font.path.c_str(), font.faceIndex, &face) != 0) {
        error = "text: cannot open font '" + font.path + "' (face " + std::to_string(font.faceIndex) +
                "); " + FontInstallHint() + " for the Chinese font";
    } else if (FT_Get_Char_Index(face, kCjkProbe) == 0) {
        error = "text: font '" + font.path + "' has no Chinese characters; " + FontInstallHint();
    } else {
        ok = true;
    }
    // The face is still null when opening failed. An open one must be released before its library.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

bool FontLocator::Find(std::string_view pattern, FontLocation& out, std::string& error) {
    // A private configuration, so nothing is left in fontconfig's process-wide state.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "text: fontconfig could not load its configuration; " + FontInstallHint();
        return false;
    }
    const std::string patternText(pattern);
    FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (!request) {
        FcConfigDestroy(config);
        error = "text: bad font pattern '" + patternText + "'";
        return false;
    }
    // Fontconfig expects both substitutions before a match: the configuration's rules first, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(config, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, request, &result);
    bool found = false;
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // A match without an index is taken to mean the first face in the file.
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            // The string belongs to the match, so it is copied before the match is destroyed
            // below.
            out.path = reinterpret_cast<const char*>(file);
            out.faceIndex = index;
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(request);
    FcConfigDestroy(config);
    if (!found) {
        error = "text: no font matches '" + patternText + "'; " + FontInstallHint();
        return false;
    }
    std::string coverage;
    // By now the output holds the match, and it stays filled when this check fails, so callers
    // must go by the return value.
    if (!CheckCjk(out, coverage)) {
        error = "text: no Chinese font found for '" + patternText + "' (best match '" + out.path +
                "' has no Chinese characters); " + FontInstallHint();
        return false;
    }
    return true;
}

}  // namespace engine
