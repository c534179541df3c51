/*
 * Keeps one list of hooks for all phases, in the order added; Run walks a copy of it and calls
 * those of the asked phase.
 */
#include "platform/engine/FrameHooks.h"

#include "platform/engine/World.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {
namespace {

struct Hook {
    FrameHooks::Id id;
    FramePhase phase;
    std::function<void()> run;
    // Remove clears this because a running snapshot still holds the hook, which must not be called
    // after its removal.
    bool alive = true;
};

std::vector<std::shared_ptr<Hook>>& Hooks() {
    static std::vector<std::shared_ptr<Hook>> hooks;
    return hooks;
}

// Incremented before use, so the first id is 1 and 0 names no hook.
FrameHooks::Id g_lastId = 0;

} // namespace

FrameHooks::Id FrameHooks::Add(FramePhase phase, std::function<void()> hook) {
    Hooks().push_back(std::make_shared<Hook>(Hook{++g_lastId, phase, std::move(hook)}));
    return g_lastId;
}

void FrameHooks::Remove(Id id) {
    auto& hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h->id == id; });
    if (it == hooks.end()) return;
    (*it)->alive = false;
    hooks.erase(it);
}

void FrameHooks::Run(FramePhase phase) {
    // A snapshot, so a hook may add or remove hooks while it runs.
    const auto snapshot = Hooks();
    for (const auto& hook : snapshot)
        if (hook->alive && hook->phase == phase) Detail::World::Guarded(hook->run);
}

} // namespace Engine
