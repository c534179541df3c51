/*
 * Implements the news calls over REST; the two Load overloads fetch the whole list or, given an
 * id, one item, and both need the injected WSManager first.
 */
#pragma once

#include "webservice/news/INewsService.h"

#include "core/di/Inject.h"

#include <memory>

namespace Com::Ombrix::WebService::News {

class NewsService final : public INewsService, public Core::IInjectable {
public:
    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Load(WSManager::Action callback) override;
    void Read(int itemId, WSManager::Action callback) override;
    void Load(int itemId, WSManager::Action callback) override;

private:
    std::shared_ptr<WSManager> _wsManager;
};

} // namespace Com::Ombrix::WebService::News
