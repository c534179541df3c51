#include "core/ads/AdsAdapter.h"

#include "core/sound/SoundManager.h"
#include "core/storage/StorageManager.h"

#include <utility>

namespace Com::Ombrix::Ads {

using Storage::StorageKey;
using Storage::StorageManager;

void AdsAdapter::Start() {
    Initialize();
    FetchInterstitial();
    FetchRewardedVideo();
}

void AdsAdapter::ShowInterstitial(std::function<void()> completeHandler) {
    if (!IsInterstitialReady()) {
        if (completeHandler) completeHandler();
        FetchInterstitial();
        return;
    }
    BeginShow(std::move(completeHandler));
    ShowInterstitial();
}

void AdsAdapter::ShowRewardedVideo(std::function<void()> completeHandler) {
    if (!IsRewardedVideoReady()) {
        if (completeHandler) completeHandler();
        FetchRewardedVideo();
        return;
    }
    BeginShow(std::move(completeHandler));
    ShowRewardedVideo();
}

void AdsAdapter::BeginShow(std::function<void()> completeHandler) {
    // One slot: a second show while an ad is up replaces the pending handler.
    _completeHandler = std::move(completeHandler);
    if (auto* sound = Sound::SoundManager::Instance()) {
        sound->MuteBackground(true);
        sound->MuteEffect(true);
    }
}

void AdsAdapter::OnComplete() {
    // Taken out before it runs, so a handler that shows the next ad keeps that ad's handler.
    if (auto handler = std::exchange(_completeHandler, nullptr)) handler();
    if (auto* sound = Sound::SoundManager::Instance()) {
        sound->MuteBackground(!StorageManager::LoadBool(StorageKey::Music, true));
        sound->MuteEffect(!StorageManager::LoadBool(StorageKey::Sound, true));
    }
}

} // namespace Com::Ombrix::Ads
