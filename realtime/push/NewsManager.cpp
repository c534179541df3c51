/*
 * Routes one news id per notice to the REST news module, either to publish or to withdraw it.
 */
#include "realtime/push/NewsManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/news/NewsManager.h"

namespace Com::Ombrix::Smartfox::News {

void NewsManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    const auto command = static_cast<NewsCommand>(sfsCommand.Command());
    // Leaves just two commands, so the final else can only mean UnpublishNews.
    if (command != NewsCommand::PublishNews && command != NewsCommand::UnpublishNews) return;
    const int newsId = Push::RequiredInt(*sfsParams.Params(), "id");
    const auto news = Push::RestModule<WebService::News::NewsManager>();
    if (!news) return;
    if (command == NewsCommand::PublishNews) news->Publish(newsId);
    else news->Unpublish(newsId);
}

} // namespace Com::Ombrix::Smartfox::News
