#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"
#include "webservice/surprise/Surprise.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Com::Ombrix::View::InGame::Suprise {

// Two items side by side; the second slot is empty after an odd last item.
struct SurpriseGroup {
    std::array<std::optional<WebService::Surprise::Surprise>, 2> DataSurprises;
};

// The sheet's item list, two items to a row, and its send buttons. An item is listed once however
// often the category's list arrives.
class PageSurprise : public BaseView {
public:
    using SendHandler = std::function<void(const WebService::Surprise::Surprise& item, bool sendAll)>;

    Engine::Gui::SpritePtr SendButtonNormalSprite;
    Engine::Gui::SpritePtr SendButtonNoMoneySprite;
    Engine::Ref<EnhancedButton> SendButton;
    Engine::Ref<EnhancedButton> SendAllButton;  // may be absent
    SendHandler ClickSendSurpriseHandler;

    void UpdateData(const std::vector<WebService::Surprise::Surprise>& surprises);
    void Show();
    void Hide();
    // A cell chose its item: the send buttons are priced for it.
    void OnSelectItem(const WebService::Surprise::Surprise& item);

    const std::vector<SurpriseGroup>& Groups() const { return _surpriseGroups; }
    const std::optional<WebService::Surprise::Surprise>& Selected() const { return _selectItem; }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void OnClickSend(const void* sender, const ClickArgs& args);
    void OnClickSendAll(const void* sender, const ClickArgs& args);
    void Send(bool sendAll);
    static void SetSendButton(EnhancedButton* button, bool enable, bool canPay, const Engine::Gui::SpritePtr& normal,
                              const Engine::Gui::SpritePtr& noMoney);

    std::vector<SurpriseGroup> _surpriseGroups;
    std::optional<WebService::Surprise::Surprise> _selectItem;
};

// Chips the player holds; 0 without the credit module.
int ChipTotal();

} // namespace Com::Ombrix::View::InGame::Suprise
