#include "engine/content/ContentJson.h"

#include <array>
#include <fstream>
#include <string>

#include "engine/reflect/JsonText.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

nlohmann::json ReadContentJson(const std::filesystem::path& file) {
    // Parsed JSON takes many times its text in memory: refuse a runaway file before reading it.
    const std::string tooLarge = "the file is larger than " + std::to_string(kMaxContentFileBytes >> 20) +
                                 " MiB, the most a content file may hold";
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > kMaxContentFileBytes) throw ReadError("", tooLarge);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReadError("", "cannot read the file");
    // Read in pieces, so a file that grows after the size check is still cut off at the bound.
    std::string text;
    std::array<char, 1 << 16> chunk{};
    while (in.read(chunk.data(), std::streamsize(chunk.size())) || in.gcount() > 0) {
        text.append(chunk.data(), size_t(in.gcount()));
        if (text.size() > kMaxContentFileBytes) throw ReadError("", tooLarge);
    }
    if (in.bad()) throw ReadError("", "cannot read the file");
    return ParseJsonText(text);
}

}  // namespace engine
