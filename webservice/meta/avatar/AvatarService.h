/*
 * Declares the implementation of IAvatarService that sends its calls through a WSManager. Callers
 * work with the interface, while the container uses DeclareInject to learn which member to supply.
 */
#pragma once

#include "webservice/meta/avatar/IAvatarService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::Avatar {

// Has no constructor taking the manager, so an instance is ready for calls only after injection.
// Final, since the interface is the place to plug in another implementation.
class AvatarService final : public IAvatarService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void LoadBotAvatar(WSManager::Action callback) override;
    void GetAvatarImages(const std::vector<int>& accountIds, WSManager::Action callback) override;
    void GetCategories(int gender, WSManager::Action callback) override;
    void GetItems(int categoryId, int orderBy, int gender, WSManager::Action callback) override;
    void Buy(int gender, const std::vector<int>& itemIds, WSManager::Action callback) override;
    void Build(std::any boughtItems, int gender, const std::vector<int>& itemIds,
               const std::vector<std::string>& colors, WSManager::Action callback) override;
    void GetBoughtItems(int gender, WSManager::Action callback) override;
    void GetGender(WSManager::Action callback) override;
    void LoadStatistic(WSManager::Action callback) override;
    void GetDefaultAvatar(WSManager::Action callback) override;
    void SetDefaultAvatar(int avatarId, WSManager::Action callback) override;
    void LoadAvatar(WSManager::Action callback) override;

private:
    // Filled by injection and shared with other holders; the only state here.
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::Avatar
