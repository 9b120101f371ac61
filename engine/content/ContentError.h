#pragma once
// ContentError: one problem found while loading content, with where it is.

#include <string>

namespace engine {

struct ContentError {
    std::string file;     // relative to the content folder, '/' separators
    std::string path;     // inside the file, e.g. "template.children[1].components[0] (Gate).operand"
    std::string message;  // what is wrong

    // "file: path: message", or "file: message" when the problem is the whole file.
    std::string ToString() const;
};

}  // namespace engine
