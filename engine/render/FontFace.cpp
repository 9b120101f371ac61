/*
 * Opens one font face through FreeType and turns single characters into tightly packed coverage
 * bitmaps, with the metrics and kerning needed to place them. The library starts on the first Open
 * and is reused by later ones, while the face is replaced each time. Render, Metrics and Kerning
 * all pass through SetSize, which remembers the current size, so callers may mix sizes freely.
 * Without an open face they return false or zeros.
 */
#include "engine/render/FontFace.h"

#include <algorithm>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

FT_Library FtLibrary(void* library) { return static_cast<FT_Library>(library); }
FT_Face FtFace(void* face) { return static_cast<FT_Face>(face); }
// FreeType positions are 26.6 fixed point, 64 units to the pixel: 96 becomes 1.5.
float FtToPixels(FT_Pos value) { return float(value) / 64.0f; }

}  // namespace

// The face goes first, because closing the library also destroys the faces it still owns.
FontFace::~FontFace() {
    if (_face) FT_Done_Face(FtFace(_face));
    if (_library) FT_Done_FreeType(FtLibrary(_library));
}

bool FontFace::Open(const FontLocation& font, std::string& error) {
    if (!_library) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            error = "text: FreeType could not start";
            return false;
        }
        _library = library;
    }
    // The old face is closed before the new one is tried, so a failed Open leaves no face open.
    if (_face) {
        FT_Done_Face(FtFace(_face));
        _face = nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(FtLibrary(_library), font.path.c_str(), font.faceIndex, &face) != 0) {
        error = "text: cannot open font '" + font.path + "' (face " + std::to_string(font.faceIndex) + ")";
        return false;
    }
    _face = face;
    // A new face has no size chosen yet. With the old number kept, SetSize could take its shortcut
    // and never size this face.
    _pixelSize = 0;
    return true;
}

bool FontFace::SetSize(int pixelSize) {
    if (!_face || pixelSize <= 0) return false;
    if (pixelSize == _pixelSize) return true;
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(FtFace(_face), 0, FT_UInt(pixelSize)) != 0) return false;
    _pixelSize = pixelSize;
    return true;
}

bool FontFace::Render(char32_t codepoint, int pixelSize, GlyphBitmap& out) {
    out = GlyphBitmap{};
    if (!SetSize(pixelSize)) return false;
    FT_Face face = FtFace(_face);
    if (FT_Load_Char(face, FT_ULong(codepoint), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.advance = FtToPixels(slot->advance.x);
    out.bearing = {slot->bitmap_left, slot->bitmap_top};
    // An empty bitmap, such as a space, counts as success: the advance is set and there are no
    // pixels.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap.width == 0 || bitmap.rows == 0;
    out.size = {int(bitmap.width), int(bitmap.rows)};
    out.pixels.resize(size_t(out.size.x) * size_t(out.size.y));
    for (int row = 0; row < out.size.y; ++row) {
        // A negative pitch means the rows are stored bottom-up.
        const int source = bitmap.pitch >= 0 ? row : out.size.y - 1 - row;
        // Copied row by row because the pitch may include padding. With 3 rows and a pitch of -4,
        // output row 0 is read from offset 8.
        std::memcpy(out.pixels.data() + size_t(row) * size_t(out.size.x),
                    bitmap.buffer + std::ptrdiff_t(source) * std::abs(bitmap.pitch), size_t(out.size.x));
    }
    return true;
}

FontSizeMetrics FontFace::Metrics(int pixelSize) {
    FontSizeMetrics metrics;
    if (!SetSize(pixelSize)) return metrics;
    const FT_Size_Metrics& size = FtFace(_face)->size->metrics;
    metrics.ascender = FtToPixels(size.ascender);
    metrics.descender = std::abs(FtToPixels(size.descender));
    // Never less than ascender plus descender: 15 and 4 with a font height of 18 give 19.
    metrics.lineHeight = std::max(FtToPixels(size.height), metrics.ascender + metrics.descender);
    return metrics;
}

float FontFace::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!SetSize(pixelSize)) return 0;
    FT_Face face = FtFace(_face);
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{0, 0};
    const FT_UInt a = FT_Get_Char_Index(face, FT_ULong(left));
    const FT_UInt b = FT_Get_Char_Index(face, FT_ULong(right));
    // Glyph index 0 means the font lacks the character, so such pairs get no kerning.
    if (a == 0 || b == 0 || FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return FtToPixels(delta.x);
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    return _face && FT_Get_Char_Index(FtFace(_face), FT_ULong(codepoint)) != 0;
}

}  // namespace engine
