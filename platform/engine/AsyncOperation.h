#pragma once

#include "platform/base/Enumerator.h"

namespace Engine {

// Work that finishes on its own over several frames (a scene load, a web request). A routine that
// yields one resumes on the first frame the operation reports done.
class AsyncOperation : public Base::YieldInstruction {
public:
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

} // namespace Engine
