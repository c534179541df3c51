#pragma once

#include "core/ads/IAdsAdapter.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"

#include <functional>
#include <string>

namespace Com::Ombrix::Ads {

// The shared part of every ads adapter, on the persistent object "AdsAdapter": its events, the
// start-up fetches and the shows with a completion handler, which mute music and effects while the
// ad is on screen. Its events are raised with the adapter as sender.
class AdsAdapter : public Engine::Behaviour, public IAdsAdapter {
public:
    Base::Event<> ConsentAcceptedHandler;
    // Refused, or closed without an answer.
    Base::Event<> ConsentDeclinedHandler;
    Base::Event<std::string> ConsentErrorHandler;
    // An interstitial is about to be shown; the provider's name.
    Base::Event<std::string> ShowHandler;
    Base::Event<> InterstitialLoadedHandler;
    Base::Event<> InterstitialClosedHandler;
    Base::Event<> RewardedVideoLoadedHandler;
    Base::Event<> RewardedVideoClosedHandler;

    void SetAppKey(const std::string& key) override { _appKey = key; }
    const std::string& AppKey() const { return _appKey; }

    void AskUserConsent() override {}
    void EditUserConsent() override {}
    void Initialize() override {}
    void ShowInterstitial() override {}
    void FetchInterstitial() override {}
    bool IsInterstitialReady() override = 0;
    void ShowInterstitial(std::function<void()> completeHandler) override;
    void ShowRewardedVideo() override {}
    void FetchRewardedVideo() override {}
    bool IsRewardedVideoReady() override = 0;
    void ShowRewardedVideo(std::function<void()> completeHandler) override;

protected:
    void Start() override;

    void OnConsentAccepted() { ConsentAcceptedHandler.Raise(this); }
    void OnConsentDeclined() { ConsentDeclinedHandler.Raise(this); }
    void OnConsentError(const std::string& error) { ConsentErrorHandler.Raise(this, error); }
    void OnShow(const std::string& provider) { ShowHandler.Raise(this, provider); }
    void OnInterstitialLoaded() { InterstitialLoadedHandler.Raise(this); }
    void OnInterstitialClosed() { InterstitialClosedHandler.Raise(this); }
    void OnRewardedVideoLoaded() { RewardedVideoLoadedHandler.Raise(this); }
    void OnRewardedVideoClosed() { RewardedVideoClosedHandler.Raise(this); }
    // The ad on screen has closed: runs its handler, then gives the sound back its stored state.
    void OnComplete();

    std::string _appKey;

private:
    void BeginShow(std::function<void()> completeHandler);

    std::function<void()> _completeHandler;
};

} // namespace Com::Ombrix::Ads
