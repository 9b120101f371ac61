#pragma once
// Asset: a data asset loaded from content (a level table, an upgrade list, an audio clip...).
// Shared by reference and read-only at run time; the asset database owns it.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    // The path under content/ it was loaded from, e.g. "data/rounds/Round1.json".
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

    // Called once its fields are read: empty when the asset is sound, else what is wrong, which
    // the content loader reports as an error of the asset's file.
    virtual std::string Validate() const { return {}; }

private:
    std::string _path;
};

}  // namespace engine
