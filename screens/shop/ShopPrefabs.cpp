#include "screens/shop/ShopPrefabs.h"

#include "screens/shop/NoMoneyPopup.h"
#include "screens/shop/PiggyBankPopup.h"
#include "screens/shop/PromotionPopup.h"
#include "screens/shop/StartTotemPopup.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/text/Countdowns.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>

namespace Com::Ombrix::View::Popup {

namespace {

using Engine::GameObject;
using Engine::Transform;

using Kit::Button;
using Kit::ClosablePopup;
using Kit::Content;
using Kit::Label;
using Kit::LabelledButton;
using Kit::Placed;
using Kit::Stretched;

GameObject* BuildNoMoneyPopup(Transform* parent) {
    auto* popup = ClosablePopup<NoMoneyPopup>("NoMoneyPopup", parent, {640, 420});
    Transform* content = Content(popup);
    Label("Title", content, {0, 150}, {560, 60});
    Label("Body", content, {0, 30}, {560, 160});
    popup->StoreButton = LabelledButton("StoreButton", content, {0, -140}, {280, 80});
    return popup->GetGameObject();
}

GameObject* BuildStartTotemPopup(Transform* parent) {
    auto* popup = ClosablePopup<StartTotemPopup>("StartTotemPopup", parent, {640, 560});
    Transform* content = Content(popup);
    popup->_sprites = {std::make_shared<Engine::Gui::Sprite>("totem_normal", Engine::Vector2{220, 220}),
                       std::make_shared<Engine::Gui::Sprite>("totem_special", Engine::Vector2{260, 240})};
    popup->_icon = Placed("Icon", content, {0, 90}, {220, 220})->AddComponent<Engine::Gui::Image>();
    popup->Title = Label("Title", content, {0, 240}, {560, 60});
    popup->Content = Label("Content", content, {0, -80}, {560, 100});
    popup->AcceptTotemButton = Button("AcceptButton", content, {0, -200}, {280, 80});
    return popup->GetGameObject();
}

GameObject* BuildPiggyBankPopup(Transform* parent) {
    auto* popup = ClosablePopup<PiggyBankPopup>("PiggyBankPopup", parent, {720, 560});
    Transform* content = Content(popup);
    popup->_background = Component::Prefabs::BuildDownloadableImage(content, {720, 560});
    popup->_background->GetGameObject()->SetName("Background");
    GameObject* panel = Stretched("Panel", content);
    Transform* inner = panel->GetTransform();
    popup->_content = panel;
    popup->_title = Label("Title", inner, {0, 220}, {600, 60});
    popup->_description = Label("Description", inner, {0, 140}, {600, 80});
    popup->_amountLabel = Label("Amount", inner, {-150, 20}, {240, 60});
    popup->_finalAmountLabel = Label("FinalAmount", inner, {150, 20}, {240, 60});
    auto* countDown = Placed("CountDown", inner, {0, -80}, {300, 50})->AddComponent<Component::MajorTimeCountDown>();
    countDown->_remainTime = Label("Time", countDown->GetTransform(), {0, 0}, {300, 50});
    popup->_countDown = countDown;
    popup->_purchaseButton = Button("PurchaseButton", inner, {0, -200}, {320, 80});
    popup->_purchaseLabel = Label("Label", popup->_purchaseButton->GetTransform(), {0, 0}, {320, 80});
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

GameObject* BuildPromotionPopup(Transform* parent) {
    auto* popup = ClosablePopup<PromotionPopup>("PromotionPopup", parent, {760, 560});
    Transform* content = Content(popup);
    popup->_background = Component::Prefabs::BuildDownloadableImage(content, {760, 560});
    popup->_background->GetGameObject()->SetName("Background");
    popup->_ray = Placed("Ray", content, {0, 0}, {760, 560});
    popup->_ray->AddComponent<Engine::Gui::Image>()->SetRaycastTarget(false);
    GameObject* panel = Stretched("Panel", content);
    Transform* inner = panel->GetTransform();
    popup->_contentPopup = panel;
    popup->_titleText = Label("Title", inner, {0, 220}, {640, 60});
    popup->_rateText = Label("Rate", inner, {-260, 120}, {160, 80});
    popup->_oldCreditText = Label("OldCredit", inner, {0, 120}, {240, 60});
    popup->_newCreditText = Label("NewCredit", inner, {0, 50}, {300, 70});
    popup->_contentText = Label("Description", inner, {0, -40}, {640, 80});
    popup->_priceText = Label("Price", inner, {0, -120}, {400, 50});
    popup->GetButton = Button("GetButton", inner, {0, -200}, {300, 80});
    popup->GetButtonLabel = Label("Label", popup->GetButton->GetTransform(), {0, 0}, {300, 80});
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace

void RegisterShopPrefabs() {
    Engine::Prefabs::Register(Engine::Prefab("NoMoneyPopup", BuildNoMoneyPopup));
    Engine::Prefabs::Register(Engine::Prefab("StartTotemPopup", BuildStartTotemPopup));
    Engine::Prefabs::Register(Engine::Prefab("PiggyBankPopup", BuildPiggyBankPopup));
    Engine::Prefabs::Register(Engine::Prefab("PromotionPopup", BuildPromotionPopup));
}

const std::vector<std::string>& ShopPopupPrefabs() {
    static const std::vector<std::string> names{"NoMoneyPopup", "StartTotemPopup", "PiggyBankPopup", "PromotionPopup"};
    return names;
}

} // namespace Com::Ombrix::View::Popup
