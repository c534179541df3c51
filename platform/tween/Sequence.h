#pragma once

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace Engine::Tween {

// A timeline of tweens, intervals and callbacks, played as one tween with its own delay, ease (over
// the whole timeline; linear unless set, so things happen at the times they were placed at), loops
// and callbacks. A tween placed in it stops running on its own; its own delay and loops play inside
// its place (an endless one plays once). Only tweens that have not started can be placed, and only
// before the sequence starts or is itself placed; other placements are ignored. Each nested tween
// starts when the timeline first reaches it, so it reads its start value then. Callbacks placed in
// it run whenever the timeline passes their time going forward.
class Sequence final : public Tween {
public:
    // At the end of the timeline.
    Sequence& Append(const TweenPtr& tween);
    // At the same time as the tween or callback placed last.
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float at, Callback callback);

private:
    friend std::shared_ptr<Sequence> NewSequence();
    Sequence() : Tween(0) { SetEase(Ease::Linear); }

    struct Entry {
        double at;
        TweenPtr tween;     // or
        Callback callback;
    };

    bool Place(double at, const TweenPtr& tween);
    void PlaceCallback(double at, Callback callback);
    void Render(int loop, double position, bool callbacks) override;
    void OnRemoved(bool callbacks) override;
    // Moves the timeline to `local` seconds, forward or back.
    void RenderTo(double local, bool callbacks);

    std::vector<Entry> _entries;
    double _lastPlacedAt = 0;
    double _local = -1;  // where the timeline stands; before its start until the first render
    int _renderedLoop = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace Engine::Tween
