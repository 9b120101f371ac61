#pragma once
// Names of enum members for content and logs: void ReflectEnum(EnumBuilder<E>&) next to the
// enum, found by argument lookup. An enum without one reads and writes as a number.
//
//   enum class Stat { Power, ArmySize };
//   inline void ReflectEnum(EnumBuilder<Stat>& e) { e.Value("Power", Stat::Power).Value("ArmySize", Stat::ArmySize); }

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class E>
class EnumBuilder {
public:
    EnumBuilder& Value(const char* name, E value) {
        values.emplace_back(name, value);
        return *this;
    }
    std::vector<std::pair<std::string, E>> values;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(EnumBuilder<E>& builder) { ReflectEnum(builder); };

template <class E>
const std::vector<std::pair<std::string, E>>& EnumValues() {
    static const auto values = [] {
        EnumBuilder<E> builder;
        if constexpr (NamedEnum<E>) ReflectEnum(builder);
        return builder.values;
    }();
    return values;
}

template <class E>
const char* EnumName(E value) {
    for (const auto& [name, member] : EnumValues<E>())
        if (member == value) return name.c_str();
    return nullptr;
}

// The members of one enum with their values widened, so that a single compiled codec reads
// and writes every enum. Empty for an enum without names.
struct EnumTable {
    std::vector<std::pair<std::string, int64_t>> members;
};

template <class E>
const EnumTable& EnumTableOf() {
    static const EnumTable table = [] {
        EnumTable built;
        for (const auto& [name, value] : EnumValues<E>())
            built.members.emplace_back(name, int64_t(static_cast<std::underlying_type_t<E>>(value)));
        return built;
    }();
    return table;
}

}  // namespace engine
