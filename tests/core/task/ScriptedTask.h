#pragma once

#include "platform/base/Enumerator.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Com::Ombrix::Core::Testing {

using StepLog = std::shared_ptr<std::vector<std::string>>;

// A task that writes its name to the log at every advance and yields the given values in turn,
// then finishes at the next advance, or yields nothing for ever when it is endless.
class ScriptedTask final : public Base::IEnumerator {
public:
    ScriptedTask(std::string name, StepLog log, std::vector<Base::Yield> steps, bool endless = false)
        : _name(std::move(name)), _log(std::move(log)), _steps(std::move(steps)), _endless(endless) {}

    bool MoveNext() override {
        _log->push_back(_name);
        if (_next == _steps.size()) {
            if (_endless) {
                _current = Base::Yield();
                return true;
            }
            _current = Base::Yield();
            return false;
        }
        _current = _steps[_next++];
        return true;
    }
    const Base::Yield& Current() const override { return _current; }
    void Reset() override { _next = 0; }

private:
    std::string _name;
    StepLog _log;
    std::vector<Base::Yield> _steps;
    bool _endless;
    std::size_t _next = 0;
    Base::Yield _current;
};

inline Base::EnumeratorPtr Scripted(std::string name, const StepLog& log, std::vector<Base::Yield> steps) {
    return std::make_shared<ScriptedTask>(std::move(name), log, std::move(steps));
}

// Yields nothing the given number of times.
inline Base::EnumeratorPtr Steps(std::string name, const StepLog& log, int count) {
    return Scripted(std::move(name), log, std::vector<Base::Yield>(static_cast<std::size_t>(count)));
}

inline Base::EnumeratorPtr Endless(std::string name, const StepLog& log) {
    return std::make_shared<ScriptedTask>(std::move(name), log, std::vector<Base::Yield>(), true);
}

inline std::vector<std::string> Take(const StepLog& log) { return std::exchange(*log, {}); }

} // namespace Com::Ombrix::Core::Testing
