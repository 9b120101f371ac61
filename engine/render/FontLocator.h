#pragma once
// FontLocator: finds the font file the game's text is drawn with. Every label of the game is
// Chinese, so a font only counts when it really covers CJK ideographs: fontconfig answers any
// pattern with its best match, which on a machine without a CJK font is some Latin font.

#include <string>
#include <string_view>

namespace engine {

struct FontLocation {
    std::string path;
    int faceIndex = 0;  // the face inside a collection (.ttc)
};

class FontLocator {
public:
    static constexpr std::string_view kDefaultPattern = "sans-serif:lang=zh-cn";
    static constexpr std::string_view kPackage = "fonts-wqy-microhei";

    // The best fontconfig match for `pattern`, checked for CJK coverage. False with `error`
    // naming the pattern, what was matched and the package to install.
    static bool Find(std::string_view pattern, FontLocation& out, std::string& error);
    // True when the face opens and has a glyph for U+4E2D; false with `error` naming the file
    // and the package to install.
    static bool CheckCjk(const FontLocation& font, std::string& error);
};

}  // namespace engine
