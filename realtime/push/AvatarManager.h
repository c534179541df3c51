#pragma once

#include "realtime/module/ISfsModule.h"

#include <string>

namespace Com::Ombrix::Smartfox::Avatar {

enum class AvatarCommand { Update = 1 };

// The server's notice that the player's avatar changed: the REST avatar module forgets its shop
// pages and loads the wardrobe and the own avatar again.
class AvatarManager final : public ISfsModule {
public:
    static constexpr const char* PREFIX = "av";

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Com::Ombrix::Smartfox::Avatar
