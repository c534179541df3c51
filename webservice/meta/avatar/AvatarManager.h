#pragma once

#include "webservice/core/IWSModule.h"

#include <string>

namespace Com::Ombrix::WebService::Avatar {

// The player's own avatar: its picture path and whether the player has built one. Both are empty
// until the account's avatar has been loaded.
class AvatarManager : public IWSModule {
public:
    void Initialize() override {}
    void Dispose() override {}

    const std::string& Avatar() const { return _avatar; }
    bool HasAvatar() const { return _hasAvatar; }
    // What the account's avatar reply says.
    void SetAvatar(std::string avatar, bool hasAvatar) {
        _avatar = std::move(avatar);
        _hasAvatar = hasAvatar;
    }

private:
    std::string _avatar;
    bool _hasAvatar = false;
};

} // namespace Com::Ombrix::WebService::Avatar
