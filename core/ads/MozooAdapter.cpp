/*
 * Passes the adapter's consent, fetch and show calls to the platform's ads SDK and turns the SDK's
 * events back into the base class's events and completion handling. The base's Start runs
 * Initialize first, which hands over the app key and attaches the handlers, and then the two
 * fetches. When an ad ends, its handler raises the closed event, completes the show and fetches
 * the next ad. _sdk holds the SDK the handlers are attached to, or null when there is none.
 */
#include "core/ads/MozooAdapter.h"

namespace Com::Ombrix::Ads {

namespace {
Platform::Ads& Sdk() { return Platform::Ads::Instance(); }
} // namespace

void MozooAdapter::Initialize() {
    auto& sdk = Sdk();
    // A repeated call for the same SDK stops here, so no handler is attached twice. An app key set
    // after the first call is therefore not passed on.
    if (_sdk == &sdk) return;
    if (_sdk) Unsubscribe();
    sdk.SetAppKey(_appKey);
    sdk.Init();
    sdk.RewardedVideoFetched.Add(this, &MozooAdapter::OnRewardedVideoFetched);
    sdk.RewardedVideoCompleted.Add(this, &MozooAdapter::OnRewardedVideoCompleted);
    sdk.InterstitialCached.Add(this, &MozooAdapter::OnInterstitialCached);
    sdk.InterstitialHidden.Add(this, &MozooAdapter::OnInterstitialHidden);
    sdk.ConsentAskCompleted.Add(this, &MozooAdapter::OnAskCompleted);
    sdk.ConsentEditCompleted.Add(this, &MozooAdapter::OnAskCompleted);
    sdk.ConsentAskFailed.Add(this, &MozooAdapter::OnError);
    sdk.ConsentEditFailed.Add(this, &MozooAdapter::OnError);
    _sdk = &sdk;
}

void MozooAdapter::Unsubscribe() {
    auto& sdk = Sdk();
    // When the service now gives another SDK, the old one is not reached through the kept pointer;
    // it is only forgotten.
    if (_sdk == &sdk) {
        sdk.RewardedVideoFetched.Remove(this, &MozooAdapter::OnRewardedVideoFetched);
        sdk.RewardedVideoCompleted.Remove(this, &MozooAdapter::OnRewardedVideoCompleted);
        sdk.InterstitialCached.Remove(this, &MozooAdapter::OnInterstitialCached);
        sdk.InterstitialHidden.Remove(this, &MozooAdapter::OnInterstitialHidden);
        sdk.ConsentAskCompleted.Remove(this, &MozooAdapter::OnAskCompleted);
        sdk.ConsentEditCompleted.Remove(this, &MozooAdapter::OnAskCompleted);
        sdk.ConsentAskFailed.Remove(this, &MozooAdapter::OnError);
        sdk.ConsentEditFailed.Remove(this, &MozooAdapter::OnError);
    }
    _sdk = nullptr;
}

void MozooAdapter::OnDestroy() {
    if (_sdk) Unsubscribe();
}

void MozooAdapter::AskUserConsent() { Sdk().AskConsent(); }
void MozooAdapter::EditUserConsent() { Sdk().EditConsent(); }

void MozooAdapter::ShowInterstitial() {
    OnShow(Provider);
    Sdk().ShowInterstitial();
}

void MozooAdapter::FetchInterstitial() { Sdk().PrepareInterstitial(); }
bool MozooAdapter::IsInterstitialReady() { return Sdk().IsInterstitialReady(); }
void MozooAdapter::ShowRewardedVideo() { Sdk().ShowRewardedVideo(); }
void MozooAdapter::FetchRewardedVideo() { Sdk().FetchRewardedVideo(); }
bool MozooAdapter::IsRewardedVideoReady() { return Sdk().IsRewardedVideoReady(); }

void MozooAdapter::OnRewardedVideoFetched(Sender, const Base::EventArgs&) { OnRewardedVideoLoaded(); }

void MozooAdapter::OnRewardedVideoCompleted(Sender, const Base::EventArgs&) {
    OnRewardedVideoClosed();
    OnComplete();
    FetchRewardedVideo();
}

void MozooAdapter::OnInterstitialCached(Sender, const Base::EventArgs&) { OnInterstitialLoaded(); }

void MozooAdapter::OnInterstitialHidden(Sender, const Base::EventArgs&) {
    // Closed listeners hear first, then the caller's completion handler runs, and the next fetch
    // is asked for last.
    OnInterstitialClosed();
    OnComplete();
    FetchInterstitial();
}

void MozooAdapter::OnAskCompleted(Sender, const Platform::ConsentAnswerArgs& e) {
    switch (e.Answer) {
    case Platform::ConsentAnswer::Full:
    // Partial consent counts as accepted.
    case Platform::ConsentAnswer::Partial: OnConsentAccepted(); break;
    case Platform::ConsentAnswer::Refused:
    case Platform::ConsentAnswer::None: OnConsentDeclined(); break;
    }
}

void MozooAdapter::OnError(Sender, const Platform::ConsentErrorArgs& e) { OnConsentError(e.Error); }

} // namespace Com::Ombrix::Ads
