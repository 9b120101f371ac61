/*
 * Reads a file into one string and passes it to ParseJsonText, whose errors go on to the caller.
 * Binary mode keeps the bytes as stored, without line-ending translation.
 */
#include "engine/content/ContentJson.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/reflect/JsonText.h"
#include "engine/reflect/ReadContext.h"

namespace engine {

nlohmann::json ReadContentJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReadError("", "cannot read the file");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ReadError("", "cannot read the file");
    return ParseJsonText(text);
}

}  // namespace engine
