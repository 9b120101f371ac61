/*
 * Converts between records and JSON text, with TypeInfo handling the fields. Writing appends
 * members straight to a string. The readers all pass through ParseObject first, then differ in
 * what a bad member does: it fails the whole read, is skipped, or gives no number.
 */
#include "engine/storage/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string WriteJsonRecord(const TypeInfo& type, const void* record) {
    std::string text = "{";
    WriteContext context;
    // Members go straight to text because a default nlohmann::json object sorts its keys, which
    // would put "level" before "round" and lose the declaration order.
    type.WriteFields(
        record,
        [&](const std::string& name, nlohmann::json& value) {
            // Text longer than the opening brace means a member came before.
            if (text.size() > 1) text += ',';
            text += nlohmann::json(name).dump();
            text += ':';
            text += value.dump();
        },
        context);
    text += '}';
    return text;
}

namespace {

// Parses `text` as a JSON object into `document`; on failure leaves the reason in `error`.
bool ParseObject(std::string_view text, nlohmann::json& document, std::string* error) {
    auto fail = [&](const char* reason) {
        if (error) *error = reason;
        return false;
    };
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
    document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return fail("not valid JSON");
    if (!document.is_object()) return fail("not a JSON object");
    return true;
}

}  // namespace

bool ReadJsonRecord(const TypeInfo& type, std::string_view text, void* record, std::string* error) {
    nlohmann::json document;
    if (!ParseObject(text, document, error)) return false;
    ReadContext context;
    context.SetStrict(false);
    try {
        type.ReadObject(record, document, context);
    } catch (const ReadError& read) {
        if (error) *error = read.what();
        return false;
    }
    return true;
}

bool ReadJsonRecordSkippingBadMembers(const TypeInfo& type, std::string_view text, void* record,
                                      std::vector<std::string>* skipped, std::string* error) {
    nlohmann::json document;
    if (!ParseObject(text, document, error)) return false;
    ReadContext context;
    context.SetStrict(false);
    // Each member has its own try: with two number fields, {"round":"x","level":3} reports round
    // and still reads level. Entries in `skipped` follow key order, not text order.
    for (auto it = document.begin(); it != document.end(); ++it) {
        try {
            type.ReadMember(record, it.key(), it.value(), context);
        } catch (const ReadError& read) {
            if (skipped) skipped->push_back(read.what());
        }
    }
    return true;
}

std::optional<double> ReadJsonNumberMember(std::string_view text, std::string_view name) {
    nlohmann::json document;
    if (!ParseObject(text, document, nullptr)) return std::nullopt;
    const auto member = document.find(std::string(name));
    if (member == document.end() || !member->is_number()) return std::nullopt;
    return member->get<double>();
}

}  // namespace engine
