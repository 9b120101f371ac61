#pragma once
// JSON records: plain records (saved data) written through their field declaration as a
// compact object in declaration order, {"round":2,"level":0}, and read back by member name in
// any order. Members missing from the text keep the value a default-constructed record has
// (records that follow the saved-data rule declare their fields as 0); unknown members are
// ignored. Text that is not a JSON object, or a member of the wrong kind, is an error, never a
// crash; the skipping reader below instead leaves a bad member at its default and names it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace engine {

std::string WriteJsonRecord(const TypeInfo& type, const void* record);
// Reads into `record`; on failure returns false, leaves the reason in `error` and `record`
// partly read.
bool ReadJsonRecord(const TypeInfo& type, std::string_view text, void* record, std::string* error);
// Like ReadJsonRecord, but a member of the wrong kind (or out of range) does not fail the read:
// its field keeps the value it had and "member: reason" is appended to `skipped`. Only text that
// is not a JSON object fails. For flat records (numbers, strings), whose fields are never left
// partly read by a failed member.
bool ReadJsonRecordSkippingBadMembers(const TypeInfo& type, std::string_view text, void* record,
                                      std::vector<std::string>* skipped, std::string* error);

// The number member `name` of the JSON object `text` holds, whatever its size or form (1e300,
// 12.5, 99999999999), for a caller that clamps rather than drops a value its field cannot hold.
// Nothing when the text is not an object or the member is missing or not a number.
std::optional<double> ReadJsonNumberMember(std::string_view text, std::string_view name);

template <class R>
std::string ToJsonRecord(const R& record) {
    return WriteJsonRecord(TypeOf<R>(), &record);
}

template <class R>
std::optional<R> FromJsonRecord(std::string_view text, std::string* error = nullptr) {
    R record{};
    if (!ReadJsonRecord(TypeOf<R>(), text, &record, error)) return std::nullopt;
    return record;
}

template <class R>
std::optional<R> FromJsonRecordSkippingBadMembers(std::string_view text, std::vector<std::string>* skipped,
                                                  std::string* error = nullptr) {
    R record{};
    if (!ReadJsonRecordSkippingBadMembers(TypeOf<R>(), text, &record, skipped, error)) return std::nullopt;
    return record;
}

}  // namespace engine
