/*
 * Runs the panel from which a player sends a surprise to one seat or to all, and puts the
 * surprises that arrive on the seats. LoadItems must succeed before Show will open the panel; Show
 * keeps the receiver's id, which OnClickSend uses for the purchase. A click draws nothing by
 * itself: pictures appear only when the surprise manager raises its send event, for surprises from
 * other players as well. _listSendSurprises holds at most one picture for each seat.
 */
#include "table/surprise/InGameSurprise.h"

#include "table/TableModules.h"
#include "table/scene/BaseInGame.h"
#include "table/scene/BasePlayer.h"
#include "ui/core/TweenView.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/surprise/SurpriseManager.h"

namespace Com::Ombrix::View::InGame::Suprise {

using Smartfox::Game::Common::BaseGameManager;
using Smartfox::Table::TableManager;
using WebService::Surprise::Surprise;
using WebService::Surprise::SurpriseManager;

void InGameSurprise::Awake() { _instance = this; }

void InGameSurprise::Start() {
    Hide(true);
    if (auto* scene = BaseInGame::Instance()) _players = scene->Players;
    LoadItems();
    AddEvent();
}

void InGameSurprise::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
    _isInit = false;
    ClearItems();
    // Cleared only if it still points here, so a newer panel that registered itself in Awake is
    // kept.
    if (_instance.Get() == this) _instance = nullptr;
}

void InGameSurprise::OnAddEvent() {
    BaseView::OnAddEvent();
    if (CloseButton) CloseButton->ClickHandler.Add(this, &InGameSurprise::OnClickClose);
    if (const auto surprise = WSModule<SurpriseManager>()) {
        surprise->LoadSurpriseItemsHandler.Add(this, &InGameSurprise::OnLoadSurpriseItems);
        surprise->SendSurpriseHandler.Add(this, &InGameSurprise::OnSendSurprise);
    }
    if (const auto game = Module<BaseGameManager>()) game->PlayerLeaveHandler.Add(this, &InGameSurprise::OnPlayerLeaveHandler);
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Add(this, &InGameSurprise::OnTableJoin);
    // This is a single function slot, not a list of listeners: setting it replaces the previous
    // one, and OnRemoveEvent empties it with nullptr.
    if (BasePageSurprise)
        BasePageSurprise->ClickSendSurpriseHandler = [self = Engine::Ref<InGameSurprise>(this)](const Surprise& item, bool all) {
            if (self) self->OnClickSend(item, all);
        };
}

void InGameSurprise::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &InGameSurprise::OnClickClose);
    if (const auto surprise = WSModule<SurpriseManager>()) {
        surprise->LoadSurpriseItemsHandler.Remove(this, &InGameSurprise::OnLoadSurpriseItems);
        surprise->SendSurpriseHandler.Remove(this, &InGameSurprise::OnSendSurprise);
    }
    if (const auto game = Module<BaseGameManager>())
        game->PlayerLeaveHandler.Remove(this, &InGameSurprise::OnPlayerLeaveHandler);
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Remove(this, &InGameSurprise::OnTableJoin);
    if (BasePageSurprise) BasePageSurprise->ClickSendSurpriseHandler = nullptr;
}

void InGameSurprise::LoadItems() {
    const auto game = Module<BaseGameManager>();
    const auto table = Module<TableManager>();
    const auto surprise = WSModule<SurpriseManager>();
    // Any of these leaves _isInit as it was, so a panel that never got past this point ignores
    // Show. A category of -1 counts as having no surprises.
    if (!game || game->IsOffline || !table || table->SurpriseCategoryId == -1 || !surprise) return;
    // Null means the items are not at hand yet; OnLoadSurpriseItems fills the page when they come.
    // _isInit is set either way, so the panel may open before its items are there.
    if (const auto* items = surprise->LoadSurprise(table->SurpriseCategoryId))
        if (BasePageSurprise) BasePageSurprise->UpdateData(*items);
    _isInit = true;
}

void InGameSurprise::OnLoadSurpriseItems(const void*, const WebService::Surprise::LoadSurpriseCompleteArgs& args) {
    const auto table = Module<TableManager>();
    // Results for another category are ignored, so they cannot replace this table's items.
    if (table && args.CategoryId == table->SurpriseCategoryId && BasePageSurprise) BasePageSurprise->UpdateData(args.Items);
}

BasePlayer* InGameSurprise::FindPlayerByPlayerId(int userId) const {
    // Seats without player data are passed over. An id that sits nowhere gives null, which AddItem
    // accepts and ignores.
    for (const auto& seat : _players)
        if (seat && seat->PlayerInfoData() && seat->PlayerInfoData()->PlayerId == userId) return seat.Get();
    return nullptr;
}

SendSurpriseItem* InGameSurprise::ItemOn(const BasePlayer* seat) const {
    const auto found = _listSendSurprises.find(seat);
    return found == _listSendSurprises.end() ? nullptr : found->second.Get();
}

void InGameSurprise::Show(int playerId) {
    Helper::AnalyticsHelper::Instance().TrackSurpriseOpenScreen();
    BasePlayer* seat = FindPlayerByPlayerId(playerId);
    if (!seat || !_isInit || _showed) return;
    // Set before the slide starts, so a second Show during it is ignored. To change the receiver
    // the panel has to be hidden first.
    _showed = true;
    _receivePlayer = seat->PlayerInfoData()->PlayerId;
    if (!Background) return;
    Background->SetActive(true);
    // Without a target the panel moves to where it already is; the tween still runs, because its
    // end is what opens the page and the close button.
    const Engine::Vector3 to = ShowPosition ? ShowPosition->LocalPosition() : Background->GetTransform()->LocalPosition();
    TweenView::Move(Background->GetTransform(), to, ShowTime, true, [self = Engine::Ref<InGameSurprise>(this)] {
        if (!self) return;
        if (self->CloseButton) self->CloseButton->GetGameObject()->SetActive(true);
        if (self->BasePageSurprise) self->BasePageSurprise->Show();
    })->Start();
}

void InGameSurprise::Hide(bool force) {
    Helper::AnalyticsHelper::Instance().TrackInGameScreen();
    if (!_showed) return;
    _showed = false;
    _receivePlayer = -1;
    auto done = [self = Engine::Ref<InGameSurprise>(this)] {
        if (!self) return;
        if (self->CloseButton) self->CloseButton->GetGameObject()->SetActive(false);
        if (self->Background) self->Background->SetActive(false);
        if (self->BasePageSurprise) self->BasePageSurprise->Hide();
    };
    // With no background there is nothing to slide, so the closing steps run at once.
    if (!Background) return done();
    const Engine::Vector3 to = HidePosition ? HidePosition->LocalPosition() : Background->GetTransform()->LocalPosition();
    TweenView::Move(Background->GetTransform(), to, force ? 0 : HideTime, true, done)->Start();
}

void InGameSurprise::OnClickClose(const void*, const ClickArgs&) { Hide(false); }

void InGameSurprise::OnClickSend(const Surprise& item, bool sendAll) {
    const auto game = Module<BaseGameManager>();
    // Widened before multiplying, so a high price times the player count does not overflow an int.
    // A price of 50 with 4 real players makes 200.
    const long long price = sendAll ? static_cast<long long>(item.Price) * (game ? game->RealNumberPlayerCount() : 0)
                                    : static_cast<long long>(item.Price);
    if (sendAll)
        Helper::AnalyticsHelper::Instance().TrackSurpriseSendAll(static_cast<int>(price));
    else
        Helper::AnalyticsHelper::Instance().TrackSurpriseSend(item.Price);
    // Holding exactly the price is enough.
    if (ChipTotal() >= price) {
        std::vector<int> receivers;
        if (!sendAll)
            receivers.push_back(_receivePlayer);
        else if (game)
            for (const auto& seat : game->Players)
                if (seat && seat->HasData && !seat->IsNPC) receivers.push_back(seat->PlayerId);
        if (const auto surprise = WSModule<SurpriseManager>()) surprise->Buy(item.Id, receivers);
    } else if (auto* popups = PopupManager::Instance()) {
        Base::Table data;
        data.Set("isOkeButton", true);
        popups->ShowPopup(PopupName::NoMoney, data);
    }
    // Closes the panel whether or not the purchase was made. It has to come last, since Hide
    // resets _receivePlayer to -1, which the receiver list above still needs.
    Hide(false);
}

void InGameSurprise::OnSendSurprise(const void*, const WebService::Surprise::SendSurpriseEventArgs& args) {
    BasePlayer* sender = FindPlayerByPlayerId(args.SendUserId);
    const bool listed = args.RecipientIds.has_value();
    // With the sender at the table, pictures start from that seat and go only to the listed
    // players; with no list nothing is shown.
    if (sender) {
        const Engine::Vector3 from = sender->GetTransform()->Position();
        if (listed)
            for (int id : *args.RecipientIds) AddItem(FindPlayerByPlayerId(id), args.ItemId, from);
        return;
    }
    const Engine::Vector3 from = SendAllPosition ? SendAllPosition->Position() : GetTransform()->Position();
    // For a sender who is not seated, a missing or empty list means every seat. Recipients 7 and 9
    // get a picture on their two seats alone, while an empty list puts one on all.
    if (listed && !args.RecipientIds->empty()) {
        for (int id : *args.RecipientIds) AddItem(FindPlayerByPlayerId(id), args.ItemId, from);
        return;
    }
    for (const auto& seat : _players) AddItem(seat.Get(), args.ItemId, from);
}

void InGameSurprise::AddItem(BasePlayer* seat, int itemId, Engine::Vector3 fromPosition) {
    if (!seat) return;
    // Done before the new item is looked up, so the seat's old picture goes even when the new id
    // is unknown.
    RemoveItem(seat);
    const auto surprise = WSModule<SurpriseManager>();
    const Surprise* item = surprise ? surprise->FindItem(itemId) : nullptr;
    if (!item || !BaseSendSurpriseItem.IsValid()) return;
    // Placed beside the seat under the same parent, not inside it.
    Engine::GameObject* object = Engine::Object::Instantiate(BaseSendSurpriseItem, seat->GetTransform()->Parent());
    auto* picture = object ? object->GetComponent<SendSurpriseItem>() : nullptr;
    if (!picture) {
        // A prefab without the picture component is of no use here, so its copy is destroyed and
        // not left in the scene.
        if (object) Engine::Object::Destroy(object);
        return;
    }
    picture->Init();
    object->SetActive(true);
    // Scale 0 keeps the picture unseen at first; it is set before UpdateData so that it cannot
    // undo a scale set there.
    object->GetTransform()->SetLocalScale({0, 0, 0});
    picture->UpdateData(*item, fromPosition, seat);
    _listSendSurprises[seat] = picture;
}

void InGameSurprise::RemoveItem(const BasePlayer* seat) {
    const auto found = _listSendSurprises.find(seat);
    if (found == _listSendSurprises.end()) return;
    // The picture may already be gone while its entry remains, so the entry is erased in both
    // cases.
    if (found->second) found->second->Dispose();
    _listSendSurprises.erase(found);
}

void InGameSurprise::ClearItems() {
    // Disposes directly and clears afterwards, because RemoveItem would erase entries from the map
    // being walked.
    for (auto& [seat, picture] : _listSendSurprises)
        if (picture) picture->Dispose();
    _listSendSurprises.clear();
}

void InGameSurprise::OnPlayerLeaveHandler(const void*, const Smartfox::Game::PlayerEventArgs& args) {
    if (!args.Player) return;
    // Matches the player object itself, not the id, so the seat must still hold the leaving
    // player's data when this event arrives.
    for (const auto& seat : _players)
        if (seat && seat->PlayerInfoData() == args.Player) RemoveItem(seat.Get());
}

// Pictures from before the join would otherwise stay on seats that may now hold other players.
void InGameSurprise::OnTableJoin(const void*, const Base::EventArgs&) { ClearItems(); }

} // namespace Com::Ombrix::View::InGame::Suprise
