#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/news/INewsService.h"
#include "webservice/news/News.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <vector>

namespace Com::Ombrix::WebService::News {

// The record's name is taken by the module's property inside the class.
using NewsItem = News;

// The inbox's news. Loaded whole once per sign-in, then changed item by item by the server's
// pushes and by reading.
class NewsManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    Base::Event<> PublishNewsHandler;
    Base::Event<> UnpublishNewsHandler;
    Base::Event<> LoadNewsCompleteHandler;
    Base::Event<ReadNewsEventArgs> ReadNewsHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { RetrieveNews(); }
    void Dispose() override { _listNews.clear(); }

    std::vector<NewsItem> News() const { return _listNews; }
    int UnreadNewsCount() const;

    // Marks the item read locally whatever the server answers.
    void Read(int newsId);
    // Server pushes: an item was published (fetched, then appended) or withdrawn.
    void Publish(int newsId);
    void Unpublish(int newsId);

private:
    void RetrieveNews();
    void OnRetrieveNews(const Response& response);
    void OnPublish(const Response& response);

    std::shared_ptr<INewsService> _service;
    std::vector<NewsItem> _listNews;
};

} // namespace Com::Ombrix::WebService::News
