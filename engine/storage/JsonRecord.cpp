#include "engine/storage/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string WriteJsonRecord(const TypeInfo& type, const void* record) {
    std::string text = "{";
    WriteContext context;
    type.WriteFields(
        record,
        [&](const std::string& name, nlohmann::json& value) {
            if (text.size() > 1) text += ',';
            text += nlohmann::json(name).dump();
            text += ':';
            text += value.dump();
        },
        context);
    text += '}';
    return text;
}

bool ReadJsonRecord(const TypeInfo& type, std::string_view text, void* record, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return fail("not valid JSON");
    if (!document.is_object()) return fail("not a JSON object");
    ReadContext context;
    context.SetStrict(false);
    try {
        type.ReadObject(record, document, context);
    } catch (const ReadError& read) {
        return fail(read.what());
    }
    return true;
}

}  // namespace engine
