#pragma once
// StateMachineBase: what every state machine has whatever its key type: a label for its log
// lines and the clock its states' timers read.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class StateMachineBase {
public:
    // Seconds, monotonic. An empty clock reads the current engine's game time, so state timers
    // follow the time scale and keep running while nobody ticks the machine.
    using Clock = std::function<double()>;

    explicit StateMachineBase(std::string label, Clock clock);
    StateMachineBase(const StateMachineBase&) = delete;
    StateMachineBase& operator=(const StateMachineBase&) = delete;

    const std::string& Label() const { return _label; }
    void SetLabel(std::string label) { _label = std::move(label); }
    double Now() const;

protected:
    ~StateMachineBase() = default;
    // An error line naming the machine, to the current engine's log (stderr without one).
    void ReportError(std::string_view text) const;

private:
    std::string _label;
    Clock _clock;
};

}  // namespace engine
