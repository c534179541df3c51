#pragma once

#include "platform/base/Event.h"
#include "platform/services/CompletionQueue.h"
#include "platform/services/Service.h"

#include <functional>
#include <string>

namespace Platform {

// The player's answer to the consent dialogue for personalised ads.
enum class ConsentAnswer { Full, Partial, Refused, None };

struct ConsentAnswerArgs {
    ConsentAnswer Answer = ConsentAnswer::None;
};

struct ConsentErrorArgs {
    std::string Error;
};

// The ads network's SDK. Its events are raised on the main thread, from the frame loop, with the
// service as sender.
class Ads : public Service<Ads> {
public:
    virtual ~Ads() = default;

    virtual void SetAppKey(const std::string& key) = 0;
    virtual void Init() = 0;

    virtual void PrepareInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void FetchRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void AskConsent() = 0;
    virtual void EditConsent() = 0;

    Base::Event<> InterstitialCached;  // a prepared interstitial is ready
    Base::Event<> InterstitialHidden;  // the interstitial on screen was closed
    Base::Event<> RewardedVideoFetched;
    Base::Event<> RewardedVideoCompleted;  // watched to the end
    Base::Event<ConsentAnswerArgs> ConsentAskCompleted;
    Base::Event<ConsentErrorArgs> ConsentAskFailed;
    Base::Event<ConsentAnswerArgs> ConsentEditCompleted;
    Base::Event<ConsentErrorArgs> ConsentEditFailed;
};

template <> std::shared_ptr<Ads> Service<Ads>::MakeDefault();

// Every request finds an ad (SetFill) and every rewarded video is watched (SetRewardedVideoWatched)
// unless told otherwise; the consent dialogue gives SetConsentAnswer's answer, or fails with
// SetConsentError's text while that is not empty.
class InMemoryAds final : public Ads {
public:
    void SetAppKey(const std::string& key) override { _appKey = key; }
    void Init() override { _initialized = true; }

    void PrepareInterstitial() override { Load(_interstitial, InterstitialCached); }
    bool IsInterstitialReady() const override { return _interstitial == Slot::Ready; }
    void ShowInterstitial() override;

    void FetchRewardedVideo() override { Load(_rewardedVideo, RewardedVideoFetched); }
    bool IsRewardedVideoReady() const override { return _rewardedVideo == Slot::Ready; }
    void ShowRewardedVideo() override;

    void AskConsent() override;
    void EditConsent() override;

    // Outcomes.
    CompletionQueue& Completions() { return _completions; }
    void SetFill(bool fill) { _fill = fill; }
    void SetRewardedVideoWatched(bool watched) { _rewardedVideoWatched = watched; }
    void SetConsentAnswer(ConsentAnswer answer) { _consentAnswer = answer; }
    void SetConsentError(std::string error) { _consentError = std::move(error); }

    // What the program sent.
    const std::string& AppKey() const { return _appKey; }
    bool IsInitialized() const { return _initialized; }
    int InterstitialsShown() const { return _interstitialsShown; }
    int RewardedVideosShown() const { return _rewardedVideosShown; }
    int ConsentAsks() const { return _consentAsks; }
    int ConsentEdits() const { return _consentEdits; }

private:
    enum class Slot { Empty, Loading, Ready, Showing };

    void Load(Slot& slot, Base::Event<>& loaded);
    void Show(Slot& slot, int& shown, std::function<void()> closed);
    void AnswerConsent(Base::Event<ConsentAnswerArgs>& completed, Base::Event<ConsentErrorArgs>& failed);

    CompletionQueue _completions;
    std::string _appKey;
    bool _initialized = false;
    Slot _interstitial = Slot::Empty;
    Slot _rewardedVideo = Slot::Empty;
    bool _fill = true;
    bool _rewardedVideoWatched = true;
    ConsentAnswer _consentAnswer = ConsentAnswer::Full;
    std::string _consentError;
    int _interstitialsShown = 0;
    int _rewardedVideosShown = 0;
    int _consentAsks = 0;
    int _consentEdits = 0;
};

} // namespace Platform
