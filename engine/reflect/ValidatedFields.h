#pragma once
// ValidatedFields: a reflected component whose fields have limits their types cannot state (a
// count with a ceiling, a period that must not be too short). Content reading asks it once the
// component's fields are read (and again after an instance overrides them) and reports the
// answer as an error at that component, as it does with Asset::Validate for data assets, so a
// value the game cannot survive never gets past `validate`.

#include <string>

namespace engine {

class ValidatedFields {
public:
    virtual ~ValidatedFields() = default;
    // Empty when the fields are sound, else what is wrong, naming the field.
    virtual std::string Validate() const = 0;
};

}  // namespace engine
