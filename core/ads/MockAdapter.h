#pragma once

#include "core/ads/AdsAdapter.h"

namespace Com::Ombrix::Ads {

// No ads at all: nothing is ever ready, so every show runs its handler at once, and no event comes.
class MockAdapter final : public AdsAdapter {
public:
    bool IsInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return false; }
};

} // namespace Com::Ombrix::Ads
