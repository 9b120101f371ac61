#pragma once
// How deep content may nest. Loading walks object trees and chains of files that load each
// other recursively, and so do the engine's copies of those trees: a bound far above anything
// a designer writes turns a runaway tree or chain into a content error instead of a stack
// overflow.

#include <string>

namespace engine {

// Levels of one built tree (a template's or a scene root's), the trees it instances included;
// and files on the load stack at once (templates instancing the next, assets referring on).
constexpr int kMaxContentNesting = 256;

// Object levels being read at once across every file on the load stack. An outer file whose
// instance sits deep in its tree adds those levels to what the inner file reads on top of them.
constexpr int kMaxOpenObjectLevels = 4 * kMaxContentNesting;

// "nested deeper than 256"
inline std::string NestedTooDeep() { return "nested deeper than " + std::to_string(kMaxContentNesting); }

// A path inside a file, shortened in the middle when it runs long (a path 256 levels deep
// names every level), cut at '.' between segments.
std::string ShortenedContentPath(const std::string& path);

}  // namespace engine
