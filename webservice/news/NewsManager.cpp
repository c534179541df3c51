/*
 * Keeps the inbox's list in memory and brings it in line with the server. A full load replaces the
 * list, a publish fetches one item and appends it, and an unpublish or a read works on the local
 * copy by id. Listeners are told after the list has changed, so a handler that asks for the news
 * sees the new state.
 */
#include "webservice/news/NewsManager.h"

#include "core/di/Container.h"

#include <algorithm>

namespace Com::Ombrix::WebService::News {

namespace {

auto WithId(int newsId) {
    return [newsId](const NewsItem& item) { return item.Id == newsId; };
}

} // namespace

void NewsManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&NewsManager::_service); }

int NewsManager::UnreadNewsCount() const {
    return static_cast<int>(std::count_if(_listNews.begin(), _listNews.end(), [](const NewsItem& item) { return !item.HasRead; }));
}

void NewsManager::RetrieveNews() {
    _service->Load([this](const Response& response) { OnRetrieveNews(response); });
}

void NewsManager::OnRetrieveNews(const Response& response) {
    const auto* list = response.DataAs<NewsList>();
    // A failed or unparsable reply leaves the present list as it was and raises no event.
    if (response.Code != ResponseCode::Ok || !list) return;
    _listNews = list->ListNews;
    LoadNewsCompleteHandler.Raise(this);
}

void NewsManager::Read(int newsId) {
    if (const auto found = std::find_if(_listNews.begin(), _listNews.end(), WithId(newsId)); found != _listNews.end()) {
        // No callback is given: the item is marked below without waiting for the reply.
        _service->Read(newsId, nullptr);
        found->MarkAsRead();
    }
    // Raised even when the id is not in the list, in which case no request was sent.
    ReadNewsHandler.Raise(this, ReadNewsEventArgs{newsId});
}

void NewsManager::Publish(int newsId) {
    _service->Load(newsId, [this](const Response& response) { OnPublish(response); });
}

void NewsManager::OnPublish(const Response& response) {
    const auto* item = response.DataAs<NewsItem>();
    if (response.Code != ResponseCode::Ok || !item) return;
    _listNews.push_back(*item);
    PublishNewsHandler.Raise(this);
}

void NewsManager::Unpublish(int newsId) {
    const auto found = std::find_if(_listNews.begin(), _listNews.end(), WithId(newsId));
    // An unknown id changes nothing, so no event is raised.
    if (found == _listNews.end()) return;
    _listNews.erase(found);
    UnpublishNewsHandler.Raise(this);
}

} // namespace Com::Ombrix::WebService::News
