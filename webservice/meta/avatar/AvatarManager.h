#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/meta/avatar/AvatarCategory.h"
#include "webservice/meta/avatar/IAvatarService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Avatar {

// The player's avatar: its picture and the category tree of the gender being dressed.
class AvatarManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender after every category reply, whatever its code.
    Base::Event<> UpdateCategoriesHandler;

    // The category tree of Gender, in server order; a failed load keeps the previous one.
    std::vector<AvatarCategory> ListAvatarCategories;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { LoadGender(); }
    void Dispose() override {}

    // Picture path and whether the player has built one: empty until the account's avatar has
    // been loaded.
    const std::string& Avatar() const { return _avatar; }
    bool HasAvatar() const { return _hasAvatar; }
    void SetAvatar(std::string avatar, bool hasAvatar) {
        _avatar = std::move(avatar);
        _hasAvatar = hasAvatar;
    }

    // The gender being dressed (0 female, 1 male).
    int Gender() const { return _gender; }

    // The gender of the built avatar; on code 200 it becomes the one dressed, and its categories load.
    void LoadGender();
    void SetGender(int gender);
    void LoadAvatarCategories(int gender);

private:
    void OnLoadGender(const Response& response);
    void OnLoadCategories(const Response& response);

    std::shared_ptr<IAvatarService> _service;
    std::string _avatar;
    bool _hasAvatar = false;
    int _gender = 0;
};

} // namespace Com::Ombrix::WebService::Avatar
