/*
 * Simulates an ad network whose answers arrive later through the completion queue, so events are
 * raised from a later frame and not inside the call. Loading takes a slot from Empty through
 * Loading to Ready, and showing takes it through Showing back to Empty; a call that finds its slot
 * in another state is ignored.
 */
#include "platform/services/Ads.h"

namespace Platform {

template <> std::shared_ptr<Ads> Service<Ads>::MakeDefault() {
    return std::make_shared<InMemoryAds>();
}

void InMemoryAds::Load(Slot& slot, Base::Event<>& loaded) {
    if (slot != Slot::Empty) return;
    slot = Slot::Loading;
    // The fill setting is copied at the request, so a later SetFill affects only later loads.
    _completions.Post([this, &slot, &loaded, fill = _fill] {
        slot = fill ? Slot::Ready : Slot::Empty;
        if (slot == Slot::Ready) loaded.Raise(this);
    });
}

void InMemoryAds::ShowInterstitial() {
    Show(_interstitial, _interstitialsShown, [this] { InterstitialHidden.Raise(this); });
}

void InMemoryAds::ShowRewardedVideo() {
    // A skipped video just closes: the network reports only completed views.
    Show(_rewardedVideo, _rewardedVideosShown, [this, watched = _rewardedVideoWatched] {
        if (watched) RewardedVideoCompleted.Raise(this);
    });
}

void InMemoryAds::Show(Slot& slot, int& shown, std::function<void()> closed) {
    if (slot != Slot::Ready) return;
    slot = Slot::Showing;
    ++shown;
    _completions.Post([&slot, closed = std::move(closed)] {
        // Emptied before the handler runs, so the handler can already request the next ad.
        slot = Slot::Empty;
        closed();
    });
}

void InMemoryAds::AskConsent() {
    ++_consentAsks;
    AnswerConsent(ConsentAskCompleted, ConsentAskFailed);
}

void InMemoryAds::EditConsent() {
    ++_consentEdits;
    AnswerConsent(ConsentEditCompleted, ConsentEditFailed);
}

void InMemoryAds::AnswerConsent(Base::Event<ConsentAnswerArgs>& completed, Base::Event<ConsentErrorArgs>& failed) {
    _completions.Post([this, &completed, &failed, answer = _consentAnswer, error = _consentError] {
        if (error.empty()) completed.Raise(this, {answer});
        else failed.Raise(this, {error});
    });
}

} // namespace Platform
