/*
 * Maps the news calls to REST requests on the "news" path, choosing the reply type for each: a
 * NewsList, a single News or plain text.
 */
#include "webservice/news/NewsService.h"

#include "webservice/news/News.h"

#include "core/di/Container.h"

#include <fmt/format.h>

namespace Com::Ombrix::WebService::News {

void NewsService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&NewsService::_wsManager); }

void NewsService::Load(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<NewsList>(), "news");
}

void NewsService::Read(int itemId, WSManager::Action callback) {
    // Item 7 gives "news/7", the same path as loading that item; the PUT verb makes it a read
    // mark.
    _wsManager->Load(std::move(callback), ContentType::Text(), fmt::format("news/{}", itemId), {}, "PUT");
}

void NewsService::Load(int itemId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<News>(), fmt::format("news/{}", itemId));
}

} // namespace Com::Ombrix::WebService::News
