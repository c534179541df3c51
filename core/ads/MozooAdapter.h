#pragma once

#include "core/ads/AdsAdapter.h"

#include "platform/services/Ads.h"

namespace Com::Ombrix::Ads {

// The adapter over the ads network's SDK.
class MozooAdapter final : public AdsAdapter {
public:
    static constexpr const char* Provider = "Mozoo";

    using AdsAdapter::ShowInterstitial;
    using AdsAdapter::ShowRewardedVideo;

    void Initialize() override;
    void AskUserConsent() override;
    void EditUserConsent() override;
    void ShowInterstitial() override;
    void FetchInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowRewardedVideo() override;
    void FetchRewardedVideo() override;
    bool IsRewardedVideoReady() override;

protected:
    void OnDestroy() override;

private:
    using Sender = Base::Event<>::Sender;

    void OnRewardedVideoFetched(Sender sender, const Base::EventArgs& e);
    void OnRewardedVideoCompleted(Sender sender, const Base::EventArgs& e);
    void OnInterstitialCached(Sender sender, const Base::EventArgs& e);
    void OnInterstitialHidden(Sender sender, const Base::EventArgs& e);
    void OnAskCompleted(Sender sender, const Platform::ConsentAnswerArgs& e);
    void OnError(Sender sender, const Platform::ConsentErrorArgs& e);
    void Unsubscribe();

    // The SDK this adapter listens to, for taking the handlers off again; only compared, since
    // the service slot may have been given another SDK since.
    const Platform::Ads* _sdk = nullptr;
};

} // namespace Com::Ombrix::Ads
