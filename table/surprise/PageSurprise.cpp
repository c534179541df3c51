#include "table/surprise/PageSurprise.h"

#include "table/TableModules.h"

#include "platform/gui/Image.h"
#include "realtime/game/common/BaseGameManager.h"
#include "webservice/credit/CreditManager.h"

#include <algorithm>

namespace Com::Ombrix::View::InGame::Suprise {

using WebService::Surprise::Surprise;

int ChipTotal() {
    const auto credit = WSModule<WebService::Credit::CreditManager>();
    return credit ? credit->Chip() : 0;
}

void PageSurprise::OnInit() {
    BaseView::OnInit();
    if (SendButton) SendButton->ClickHandler.Add(this, &PageSurprise::OnClickSend);
    if (SendAllButton) SendAllButton->ClickHandler.Add(this, &PageSurprise::OnClickSendAll);
}

void PageSurprise::OnDestroy() {
    BaseView::OnDestroy();
    if (SendButton) SendButton->ClickHandler.Remove(this, &PageSurprise::OnClickSend);
    if (SendAllButton) SendAllButton->ClickHandler.Remove(this, &PageSurprise::OnClickSendAll);
}

void PageSurprise::UpdateData(const std::vector<Surprise>& surprises) {
    Init();
    // The list can arrive once from the held category and again from its load: an item already
    // listed is not listed twice.
    std::vector<int> listed;
    for (const auto& group : _surpriseGroups)
        for (const auto& item : group.DataSurprises)
            if (item) listed.push_back(item->Id);
    std::vector<Surprise> fresh;
    for (const auto& item : surprises) {
        if (std::find(listed.begin(), listed.end(), item.Id) != listed.end()) continue;
        listed.push_back(item.Id);
        fresh.push_back(item);
    }
    for (std::size_t i = 0; i < fresh.size(); i += 2) {
        SurpriseGroup group;
        group.DataSurprises[0] = fresh[i];
        if (i + 1 < fresh.size()) group.DataSurprises[1] = fresh[i + 1];
        _surpriseGroups.push_back(std::move(group));
    }
}

void PageSurprise::Show() { _selectItem.reset(); }

void PageSurprise::Hide() {
    _selectItem.reset();
    SetSendButton(SendButton.Get(), false, true, SendButtonNormalSprite, SendButtonNoMoneySprite);
    SetSendButton(SendAllButton.Get(), false, true, SendButtonNormalSprite, SendButtonNoMoneySprite);
}

void PageSurprise::OnSelectItem(const Surprise& item) {
    _selectItem = item;
    const int chips = ChipTotal();
    SetSendButton(SendButton.Get(), true, chips >= item.Price, SendButtonNormalSprite, SendButtonNoMoneySprite);
    if (SendAllButton) {
        const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
        const long long cost = static_cast<long long>(item.Price) * (game ? game->RealNumberPlayerCount() : 1);
        SetSendButton(SendAllButton.Get(), true, chips >= cost, SendButtonNormalSprite, SendButtonNoMoneySprite);
    }
}

void PageSurprise::SetSendButton(EnhancedButton* button, bool enable, bool canPay, const Engine::Gui::SpritePtr& normal,
                                 const Engine::Gui::SpritePtr& noMoney) {
    if (!button) return;
    button->SetIsEnable(enable);
    if (auto* image = button->GetImage()) image->SetSprite(canPay ? normal : noMoney);
}

void PageSurprise::OnClickSend(const void*, const ClickArgs&) { Send(false); }
void PageSurprise::OnClickSendAll(const void*, const ClickArgs&) { Send(true); }

void PageSurprise::Send(bool sendAll) {
    if (ClickSendSurpriseHandler && _selectItem) ClickSendSurpriseHandler(*_selectItem, sendAll);
}

} // namespace Com::Ombrix::View::InGame::Suprise
