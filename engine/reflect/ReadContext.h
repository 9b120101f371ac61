#pragma once
// ReadContext: where reflected fields are read from JSON. It tracks the path inside the
// document for error messages and hands references to whoever can resolve them (the content
// loader resolves paths of templates, assets and objects of the same tree).

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace engine {

struct TargetRule;

// Thrown inside reading only; loaders catch it and turn it into their own report.
struct ReadError : std::runtime_error {
    ReadError(std::string path, std::string message)
        : std::runtime_error(path.empty() ? message : path + ": " + message),
          path(std::move(path)),
          message(std::move(message)) {}
    std::string path;
    std::string message;
};

struct ReferenceRequest {
    std::string text;                              // as written in the file
    std::string expectedType;                      // for messages
    std::function<bool(Object*)> accepts;          // type check of the target
    std::function<void(ObjectId)> assign;          // stores the resolved target
    std::string path;                              // filled by the context
    const TargetRule* targets = nullptr;           // the field's own rule, if it has one
};

class ReadContext {
public:
    virtual ~ReadContext() = default;

    // Strict contexts (content) reject members that are not declared; lenient ones (saved
    // records) ignore them.
    bool IsStrict() const { return _strict; }
    void SetStrict(bool strict) { _strict = strict; }

    void PushPath(std::string_view segment) { _path.emplace_back(segment); }
    void PopPath() { _path.pop_back(); }
    std::string Path() const;
    [[noreturn]] void Fail(const std::string& message) const { throw ReadError(Path(), message); }

    // A number outside what its field accepts. Fails at once, unless the reader defers such
    // problems (content does, so that a type's own checks, whose messages say more, speak
    // first): then the first one waits, with its path, for FailOnDeferredRangeProblem.
    void ReportRangeProblem(const std::string& message);
    void SetDeferRangeProblems(bool defer) { _deferRanges = defer; }
    void FailOnDeferredRangeProblem();

    // The rule of the field being read, for the references inside it (none outside a field).
    const TargetRule* ReferenceTargets() const { return _targets; }
    const TargetRule* ExchangeReferenceTargets(const TargetRule* rule) {
        const TargetRule* previous = _targets;
        _targets = rule;
        return previous;
    }

    // The default context cannot resolve references: records have none.
    virtual void RequestReference(ReferenceRequest request);
    virtual int ResolveLayer(std::string_view name);

private:
    std::vector<std::string> _path;
    bool _strict = true;
    const TargetRule* _targets = nullptr;
    bool _deferRanges = false;
    std::optional<ReadError> _deferredRange;
};

class PathScope {
public:
    PathScope(ReadContext& context, std::string_view segment) : _context(context) { context.PushPath(segment); }
    ~PathScope() { _context.PopPath(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _context;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // How a reference is written: by default the target's name, or null.
    virtual nlohmann::json DescribeReference(ObjectId id);
};

}  // namespace engine
