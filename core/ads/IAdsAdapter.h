#pragma once

#include <functional>
#include <string>

namespace Com::Ombrix::Ads {

// What callers see of the ads network: the consent dialogue, interstitials and rewarded videos.
class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;

    virtual void SetAppKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void AskUserConsent() = 0;
    virtual void EditUserConsent() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void FetchInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    // Runs completeHandler once: at once when nothing is ready, else when the ad has closed.
    virtual void ShowInterstitial(std::function<void()> completeHandler) = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void FetchRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo(std::function<void()> completeHandler) = 0;
};

} // namespace Com::Ombrix::Ads
