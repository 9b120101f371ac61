#pragma once
// ValidatedFields: a reflected component whose fields have limits neither their types nor a
// field's Range can state (one field bounded by another, a count that depends on a mode).
// Content reading asks it once the component's fields are read (and again after an instance overrides them) and reports the
// answer as an error at that component, as it does with Asset::Validate for data assets, so a
// value the game cannot survive never gets past `validate`. Rules about the rest of the tree or
// about what references point at wait for ValidateLinks, asked once the file is built.

#include <string>

namespace engine {

class ValidatedFields {
public:
    virtual ~ValidatedFields() = default;
    // Empty when the fields are sound, else what is wrong, naming the field.
    virtual std::string Validate() const { return {}; }
    // Asked once the file's whole tree is built and its references resolved (when Validate runs,
    // children are not read yet and references are still null): a part that must be among the
    // object's descendants, a reference that must be wired. Empty when sound.
    virtual std::string ValidateLinks() const { return {}; }
};

}  // namespace engine
