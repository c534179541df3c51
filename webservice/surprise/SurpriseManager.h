#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/surprise/ISurpriseService.h"
#include "webservice/surprise/Surprise.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>
#include <vector>

namespace Com::Ombrix::WebService::Surprise {

// The surprise items of one category at a time, loaded on demand for the table, bought for other
// players, and the table's announcements of items sent, passed on to the table screen.
class SurpriseManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender when the current category's items answer 200.
    Base::Event<LoadSurpriseCompleteArgs> LoadSurpriseItemsHandler;
    // Raised with the manager as sender for every announcement.
    Base::Event<SendSurpriseEventArgs> SendSurpriseHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    // Items are loaded when the table asks for them.
    void Initialize() override {}
    void Dispose() override;

    // The held list itself (it changes with each load that answers, and with Dispose) when
    // `categoryId` is the current category, even when its load failed or has not answered; otherwise
    // that category becomes current with no items until its own arrive, they are asked for and this
    // gives null.
    const std::vector<Surprise>* LoadSurprise(int categoryId);
    // The first held item of that id, or null; for the length of a call.
    const Surprise* FindItem(int itemId) const;
    // Only for a held item, and without waiting for the answer: the server's announcement and chip
    // push follow a purchase it accepts.
    void Buy(int itemId, const std::vector<int>& recipientIds);
    // Pushed by the game server: the sender's player id (-1 when not given), the item and its
    // recipients (none for every player at the table).
    void ReceiveItem(int sendUserId, int itemId, std::optional<std::vector<int>> recipientIds);

private:
    void OnItemListLoaded(int categoryId, const Response& response);

    std::shared_ptr<ISurpriseService> _service;
    int _categoryId = -1;
    std::vector<Surprise> _surpriseItems;
};

} // namespace Com::Ombrix::WebService::Surprise
