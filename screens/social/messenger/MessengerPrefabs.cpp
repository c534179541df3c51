/*
 * Builds the whole messenger screen in code: the popup with its tabs and pages, the side panels,
 * the conversation panel, and the row and bubble prefabs that fill the lists. Each builder creates
 * a game object under the given parent, adds its components and stores references to the parts in
 * the component that will use them. Sizes and positions are fixed numbers chosen to fit their
 * neighbours, so moving one part usually means checking those beside it. Creation order matters as
 * well, because later siblings are drawn over earlier ones. The popup builder calls the others and
 * is registered under a name, and the emoticon codes set the order used for emoji and picker
 * buttons alike.
 */
#include "screens/social/messenger/MessengerPrefabs.h"

#include "screens/social/messenger/ChatMessageItems.h"
#include "screens/social/messenger/ContactPanel.h"
#include "screens/social/messenger/EmoticonPickers.h"
#include "screens/social/messenger/FriendTab.h"
#include "screens/social/messenger/GiftComponents.h"
#include "screens/social/messenger/MessagePanel.h"
#include "screens/social/messenger/MessengerPopup.h"
#include "screens/social/messenger/OptionPanel.h"

#include "ui/controls/EnhancedButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/Emoticons.h"
#include "ui/look/LookArt.h"
#include "ui/look/LookControls.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/picture/SocialAvatars.h"
#include "ui/progress/BusyIcon.h"
#include "ui/progress/ProgressBar.h"
#include "ui/text/ChatTexts.h"
#include "ui/text/LocalizeTexts.h"
#include "ui/widgets/MessageCount.h"
#include "ui/widgets/LeagueMedal.h"
#include "ui/widgets/TabGroup.h"
#include "ui/widgets/WidgetPrefabs.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

#include <memory>

namespace Com::Ombrix::View::Popup::Messenger {

// Runs from (emo1) to (emo16), built on the first call and then shared. The entry at index 0 has
// number 1, and the loops below that walk the list count their sprite number from 1 to match.
const std::vector<std::string>& EmoticonCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all;
        for (int i = 1; i <= 16; ++i) all.push_back("(emo" + std::to_string(i) + ")");
        return all;
    }();
    return codes;
}

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Gui::RectTransform;
using Kit::Button;
using Kit::Content;
using Kit::Label;
using Kit::Placed;
using Kit::RectOf;
using Kit::Stretched;

// The bubbles' own white and the other players' light grey, so the two kinds read apart.
constexpr Engine::Color SelfBubbleColor{0.80f, 0.90f, 1.0f, 1};
constexpr Engine::Color OtherBubbleColor{0.92f, 0.92f, 0.92f, 1};
constexpr Engine::Color PanelColor{0.96f, 0.96f, 0.98f, 1};
constexpr Engine::Color BadgeColor{0.9f, 0.15f, 0.15f, 1};
constexpr float BubbleWidth = 340;
constexpr float FontSize = 22;

// "Emoticons", the sheet the table chat draws from, where it is loaded; else the look's own.
Engine::Gui::SpritePtr EmoticonSprite(int number) {
    // Falls through to the look's drawing both when the sheet is not loaded and when it lacks this
    // sprite. The sheet counts from 1 and the look from 0, so number 1 is either emo1 or
    // Look::Emoticon(0).
    if (const auto sheet = Engine::Gui::SpriteCatalog::Find("Emoticons"))
        if (auto sprite = sheet->Get("emo" + std::to_string(number))) return sprite;
    return Look::Emoticon(number - 1);
}

// The emoji objects the bubbles draw, made once for the run when no scene brought them.
void EnsureEmojiConfig() {
    // An existing configuration is kept untouched, so building the popup again does not add a
    // second set of emoji.
    if (Asset::EmojiTChatConfig::Instance()) return;
    GameObject* holder = GameObject::Create<RectTransform>("EmojiTChatConfig");
    auto* config = holder->AddComponent<Asset::EmojiTChatConfig>();
    config->_emoScale = {1, 1};
    config->_bigEmoScaleOffset = 0.6f;
    int number = 1;
    for (const std::string& code : EmoticonCodes()) {
        GameObject* emoji = Placed(code + "_pic", holder->GetTransform(), {0, 0}, {32, 32});
        emoji->AddComponent<Engine::Gui::Image>()->SetSprite(EmoticonSprite(number++));
        // These objects are sources for the bubbles and not part of the screen, so they stay
        // inactive.
        emoji->SetActive(false);
        // Added in the order of EmoticonCodes, so the object at index 0 belongs to (emo1).
        config->EmojisObj.emplace_back(emoji);
    }
}

Engine::Gui::RichTextLabel* Text(const std::string& name, Transform* parent, Engine::Vector2 position,
                                 Engine::Vector2 size, float fontSize = FontSize) {
    auto* label = Label(name, parent, position, size);
    label->SetFontSize(fontSize);
    return label;
}

// The button's caption, the text of `key` in the player's language.
void Caption(const Engine::Ref<EnhancedButton>& button, const std::string& key) {
    // The caption takes the button's size as it is now, so the button must have its final size
    // before this is called.
    const Engine::Vector2 size = RectOf(button->GetGameObject())->SizeDelta();
    auto* label = Text("Label", button->GetTransform(), {0, 0}, size, 20);
    label->SetColor(Kit::ButtonTextColor);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    View::Component::Localize::SetCaption(label, View::Component::Localize::Caption::Key(key));
}

View::Component::MessageCount* Badge(Transform* parent, Engine::Vector2 position) {
    GameObject* object = Placed("MessageCount", parent, position, {34, 34});
    object->AddComponent<Engine::Gui::Image>()->SetColor(BadgeColor);
    auto* label = Text("Count", object->GetTransform(), {0, 0}, {34, 34}, 20);
    label->SetColor({1, 1, 1, 1});
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    auto* badge = object->AddComponent<View::Component::MessageCount>();
    badge->RichCountText = label;
    // Hidden from the start, so a new row or button shows no count until one is set.
    object->SetActive(false);
    return badge;
}

// Returns a picture that is also a button. Rows that have a click area of their own switch this
// button off after building it.
View::Component::PlayerAvatar* Avatar(Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    GameObject* object = Placed("Avatar", parent, position, size);
    // The look's default avatar, under the player's picture.
    auto* frame = object->AddComponent<Engine::Gui::Image>();
    // The frame image sits on the object itself and the picture on a child, so a loaded picture
    // covers the default one. The frame is also the button's target graphic, which gives the
    // button a graphic before any picture is there.
    frame->SetSprite(Look::DefaultAvatar());
    auto* avatar = object->AddComponent<View::Component::PlayerAvatar>();
    avatar->RealAvatar = Stretched("Picture", object->GetTransform())->AddComponent<Engine::Gui::RawImage>();
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(frame);
    avatar->Button = button;
    return avatar;
}

// A bubble row over the list's width; the bubble keeps to the right (own) or left (others).
template <class T> T* BubbleRow(const std::string& name, Transform* parent, bool own) {
    GameObject* row = GameObject::Create<RectTransform>(name, parent);
    RectOf(row)->SetSizeDelta({480, 60});
    auto* item = row->AddComponent<T>();
    auto* layout = row->AddComponent<Engine::Gui::LayoutElement>();
    // The minimum and the preferred height both start at one line, and the item receives the
    // layout element so that the height can be changed later.
    layout->SetMinHeight(60);
    layout->SetPreferredHeight(60);
    item->ChatLayout = layout;
    GameObject* bg = GameObject::Create<RectTransform>("Background", row->GetTransform());
    RectTransform* rect = RectOf(bg);
    const float side = own ? 1.0f : 0.0f;
    // Both anchors lie on one side edge and span the full height, so the bubble keeps its width
    // and follows the row's height: 60 - 8 = 52 for a new row. In a row 480 wide, an own bubble
    // runs from 130 to 470, and another player's from 80 to 420, which clears the avatar between
    // 10 and 70.
    rect->SetAnchorMin({side, 0});
    rect->SetAnchorMax({side, 1});
    rect->SetPivot({side, 0.5f});
    rect->SetSizeDelta({BubbleWidth, -8});
    rect->SetAnchoredPosition({own ? -10.0f : 80.0f, 0});
    auto* image = bg->AddComponent<Engine::Gui::Image>();
    image->SetColor(own ? SelfBubbleColor : OtherBubbleColor);
    // The bubble and its text take no pointer input, so a drag that starts on a line is left to
    // the list behind it.
    image->SetRaycastTarget(false);
    item->_bg = image;
    GameObject* text = Stretched("MessageText", bg->GetTransform());
    // Leaves a margin inside the bubble: 340 - 28 = 312 for the text's width and 52 - 8 = 44 for
    // its height in a new row.
    RectOf(text)->SetOffsetMin({14, 4});
    RectOf(text)->SetOffsetMax({-14, -4});
    auto* label = text->AddComponent<Engine::Gui::RichTextLabel>();
    label->SetColor(Kit::TextColor);
    label->SetFontSize(FontSize);
    label->SetAlignment(own ? Engine::Gui::TextAnchor::MiddleRight : Engine::Gui::TextAnchor::MiddleLeft);
    label->SetRaycastTarget(false);
    item->MessageText = label;
    return item;
}

GameObject* BuildSelfMessageItem(Transform* parent) {
    return BubbleRow<SelfEmoticonMessageItem>("SelfMessageItem", parent, true)->GetGameObject();
}

GameObject* BuildOtherMessageItem(Transform* parent) {
    auto* item = BubbleRow<PlayerEmoticonMessageItem>("OtherMessageItem", parent, false);
    GameObject* holder = Placed("AvatarHolder", item->GetTransform(), {0, 0}, {60, 60});
    RectTransform* rect = RectOf(holder);
    // Pins the avatar to the row's top left corner, so it stays beside the first line when a long
    // message makes the row taller.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({10, -4});
    item->Avatar = Avatar(holder->GetTransform(), {0, 0}, {60, 60});
    return item->GetGameObject();
}

// Rows as wide as the list, each as tall as it asks, padded above and below; the content grows with them.
Kit::VerticalListSetup StretchedRows() {
    Kit::VerticalListSetup rows;
    rows.spacing = 6;
    rows.padding = {0, 0, 6, 6};
    rows.stretchRows = true;
    rows.fitRows = true;
    return rows;
}

// A vertical list whose bubbles stack from the top in child order.
Engine::Gui::ScrollRect* BubbleScroll(const std::string& name, Transform* parent, Engine::Transform*& root) {
    GameObject* viewport = Placed(name, parent, {0, 30}, {500, 380});
    viewport->AddComponent<Engine::Gui::Image>()->SetColor(PanelColor);
    // Clips the bubbles to the viewport; without it, scrolled lines would be drawn over the input
    // field and the tabs.
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Engine::Gui::ScrollRect* scroll = Kit::VerticalList(viewport, StretchedRows());
    root = scroll->Content();
    return scroll;
}

DornvaleEmotionPanel* BuildEmotionPanel(Transform* parent) {
    GameObject* object = Placed("Emotions", parent, {0, -100}, {500, 150});
    object->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
    auto* grid = object->AddComponent<Engine::Gui::GridLayoutGroup>();
    // Eight cells fit in a row: 8 * 54 plus 7 gaps of 6 is 474, within the 480 left by the
    // padding. The 16 emoticons then make two rows of 134 in height including padding, inside the
    // panel's 150.
    grid->SetCellSize({54, 54});
    grid->SetSpacing({6, 6});
    grid->SetPadding({10, 10, 10, 10});
    auto* panel = object->AddComponent<DornvaleEmotionPanel>();
    int number = 1;
    for (const std::string& code : EmoticonCodes()) {
        // The position is a placeholder, as the grid places each button by its order among the
        // children.
        EnhancedButton* button = Button(code + "_button", object->GetTransform(), {0, 0}, {54, 54});
        button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetSprite(EmoticonSprite(number++));
        // White replaces the button's own colour, which would otherwise tint the emoticon.
        button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
        // Kept in the order of EmoticonCodes, so a button's index is also the index of its code.
        panel->Emotions.emplace_back(button);
    }
    // A picked emoticon closes the picker, so the list shows again.
    panel->CloseButton = Look::CloseButton(object->GetTransform(), {230, 55}, {30, 30});
    // Takes the button out of the grid, which would otherwise place it as a seventeenth cell and
    // override its corner position.
    panel->CloseButton->GetGameObject()->AddComponent<Engine::Gui::LayoutElement>()->SetIgnoreLayout(true);
    return panel;
}

// Adds the parts from back to front: the two lists, the lock over them, the input row, and the
// emoticon picker on top. The caller hides the finished panel and shares it between the popup and
// the two chat pages.
EmoticonMessagePanel* BuildMessagePanel(Transform* parent) {
    GameObject* object = Placed("MessagePanel", parent, {135, -30}, {500, 470});
    auto* panel = object->AddComponent<EmoticonMessagePanel>();
    Transform* root = object->GetTransform();
    Engine::Transform* publicRoot = nullptr;
    Engine::Transform* privateRoot = nullptr;
    // Scroll and root are stored under the same index, which is how the panel finds the content
    // that belongs to a scroll.
    panel->_scrolls[EmoticonMessagePanel::PUBLIC_TAB_INDEX] = BubbleScroll("PublicScroll", root, publicRoot);
    panel->_scrolls[EmoticonMessagePanel::PRIVATE_TAB_INDEX] = BubbleScroll("PrivateScroll", root, privateRoot);
    panel->_roots[EmoticonMessagePanel::PUBLIC_TAB_INDEX] = publicRoot;
    panel->_roots[EmoticonMessagePanel::PRIVATE_TAB_INDEX] = privateRoot;
    // Only the builder function is handed over here; it makes a bubble when the panel asks for
    // one.
    panel->BaseMyMessageItem = Engine::Prefab("SelfMessageItem", BuildSelfMessageItem);
    panel->BaseOtherUserMessageItem = Engine::Prefab("OtherMessageItem", BuildOtherMessageItem);

    // Has the same rectangle as the lists and is created after them, so while active it covers the
    // conversation and leaves the input row uncovered.
    GameObject* lock = Placed("LockChat", root, {0, 30}, {500, 380});
    lock->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 0.92f});
    panel->_unlockChatGameNeedTxt = Text("GameNeed", lock->GetTransform(), {0, 60}, {460, 80});
    panel->_unlockChatGameNeedTxt->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    GameObject* bar = Placed("Progress", lock->GetTransform(), {0, -20}, {360, 24});
    bar->AddComponent<Engine::Gui::Image>()->SetColor({0.85f, 0.85f, 0.85f, 1});
    GameObject* indicator = GameObject::Create<RectTransform>("Indicator", bar->GetTransform());
    RectTransform* indicatorRect = RectOf(indicator);
    // Anchored and pivoted at the bar's left edge with zero width, so the indicator starts empty,
    // grows to the right and keeps the bar's full height.
    indicatorRect->SetAnchorMin({0, 0});
    indicatorRect->SetAnchorMax({0, 1});
    indicatorRect->SetPivot({0, 0.5f});
    indicatorRect->SetSizeDelta({0, 0});
    indicator->AddComponent<Engine::Gui::Image>()->SetColor(Kit::ButtonColor);
    auto* progress = bar->AddComponent<View::ProgressBar>();
    progress->_bar = RectOf(bar);
    progress->_indicator = indicatorRect;
    panel->_unlockChatProgress = progress;
    panel->_unlockChatProgressTxt = Text("ProgressText", lock->GetTransform(), {0, -60}, {200, 40});
    panel->_unlockChatProgressTxt->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // Starts hidden; the panel decides when the public chat is shown as locked.
    lock->SetActive(false);
    panel->_lockChatObj = lock;

    // The input row fills the panel's width of 500 with gaps of 10: the field runs from -250 to
    // 90, the emoticon button from 100 to 150 and the send button from 160 to 250.
    Engine::Gui::InputField* input = Kit::Field("ChatInput", root, {-80, -205}, {340, 50});
    input->TextComponent()->SetFontSize(FontSize);
    panel->ChatInput = input;
    panel->EmotionButton = Button("EmotionButton", root, {125, -205}, {50, 50});
    auto* emotionFace = panel->EmotionButton->GetGameObject()->GetComponent<Engine::Gui::Image>();
    emotionFace->SetSprite(EmoticonSprite(1));
    emotionFace->SetColor(Engine::Color::White());
    panel->_sendButton = Button("SendButton", root, {205, -205}, {90, 50});
    Caption(panel->_sendButton, "MESSENGER_SEND");
    // Created last so that it is drawn over the list and the lock. It spans -175 to -25 in height
    // and the input field's top is at -180, so what is being typed stays visible.
    panel->Emotions = BuildEmotionPanel(root);
    // The picker works on the same field the player types in, so it has to be given that field
    // after both exist.
    panel->Emotions->Input = input;
    return panel;
}

// The size is written here for the object, again in the layout element, and once more as the
// contact panel's item size; all of them must agree.
GameObject* BuildFriendItem(Transform* parent) {
    GameObject* object = Placed("FriendItem", parent, {0, 0}, {250, 76});
    object->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
    auto* row = object->AddComponent<FriendItem>();
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(object->GetComponent<Engine::Gui::Image>());
    row->_button = button;
    auto* layout = object->AddComponent<Engine::Gui::LayoutElement>();
    layout->SetPreferredWidth(250);
    layout->SetPreferredHeight(76);
    row->_layoutElement = layout;
    row->_avatar = Avatar(object->GetTransform(), {-88, 0}, {60, 60});
    // The whole row is the button here, so the one that comes with the avatar is switched off.
    row->_avatar->GetGameObject()->GetComponent<EnhancedButton>()->SetInteractable(false);
    row->Name = Text("Name", object->GetTransform(), {30, 10}, {170, 34});
    auto* busy = Placed("BusyIcon", object->GetTransform(), {-40, -22}, {14, 14})->AddComponent<BusyIcon>();
    // The two status dots share one spot, and where both are active the later one covers the
    // other. The icon component gets both so that it can choose between them.
    GameObject* online = Placed("Online", busy->GetTransform(), {0, 0}, {14, 14});
    online->AddComponent<Engine::Gui::Image>()->SetColor({0.2f, 0.75f, 0.3f, 1});
    GameObject* inGame = Placed("Busy", busy->GetTransform(), {0, 0}, {14, 14});
    inGame->AddComponent<Engine::Gui::Image>()->SetColor({0.9f, 0.6f, 0.1f, 1});
    busy->Online = online;
    busy->Busy = inGame;
    row->_busyIcon = busy;
    row->_messageCount = Badge(object->GetTransform(), {100, 0});
    return object;
}

// Built like a friend's row but without the status dot, so the name stands at mid height instead
// of being raised by 10.
GameObject* BuildChatUserItem(Transform* parent) {
    GameObject* object = Placed("ChatUserItem", parent, {0, 0}, {250, 76});
    object->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
    auto* row = object->AddComponent<ChatUserItem>();
    auto* button = object->AddComponent<EnhancedButton>();
    button->SetTargetGraphic(object->GetComponent<Engine::Gui::Image>());
    row->_button = button;
    auto* layout = object->AddComponent<Engine::Gui::LayoutElement>();
    layout->SetPreferredWidth(250);
    layout->SetPreferredHeight(76);
    row->_layoutElement = layout;
    row->_avatar = Avatar(object->GetTransform(), {-88, 0}, {60, 60});
    row->_avatar->GetGameObject()->GetComponent<EnhancedButton>()->SetInteractable(false);
    row->Name = Text("Name", object->GetTransform(), {30, 0}, {170, 34});
    row->_messageCount = Badge(object->GetTransform(), {100, 0});
    return object;
}

// A heading between rows. It has neither background nor button, yet takes the same 250 by 76 as
// the rows, so the list can use one item size.
GameObject* BuildContactGroupItem(Transform* parent) {
    GameObject* object = Placed("ContactGroupItem", parent, {0, 0}, {250, 76});
    auto* row = object->AddComponent<ContactGroupItem>();
    row->Content = Text("Content", object->GetTransform(), {0, -10}, {230, 34}, 20);
    auto* layout = object->AddComponent<Engine::Gui::LayoutElement>();
    layout->SetPreferredWidth(250);
    layout->SetPreferredHeight(76);
    row->layoutElement = layout;
    return object;
}

ContactPanel* BuildContactPanel(Transform* parent) {
    GameObject* object = Placed("ContactPanel", parent, {-255, -30}, {250, 470});
    object->AddComponent<Engine::Gui::Image>()->SetColor(PanelColor);
    object->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalList(object);
    auto* scroll = object->AddComponent<View::Component::Control::Scroll::EnhancedScroll>();
    auto* panel = object->AddComponent<ContactPanel>();
    panel->_scrollView = scroll;
    panel->_baseFriendItem = Engine::Prefab("FriendItem", BuildFriendItem);
    panel->_baseChatUserItem = Engine::Prefab("ChatUserItem", BuildChatUserItem);
    panel->_baseContactGroupItem = Engine::Prefab("ContactGroupItem", BuildContactGroupItem);
    // Must match the size that the three row builders above give their objects and layout
    // elements.
    panel->_friendItemSize = {250, 76};
    return panel;
}

EnhancedButton* OptionButton(const std::string& name, const std::string& key, Transform* parent, Engine::Vector2 position) {
    EnhancedButton* button = Button(name, parent, position, {220, 44});
    Caption(button, key);
    return button;
}

// Covers exactly the contact panel's rectangle, and the popup shows one or the other.
OptionPanel* BuildOptionPanel(Transform* parent) {
    GameObject* object = Placed("OptionPanel", parent, {-255, -30}, {250, 470});
    object->AddComponent<Engine::Gui::Image>()->SetColor(PanelColor);
    auto* panel = object->AddComponent<OptionPanel>();
    Transform* root = object->GetTransform();
    GameObject* avatarObject = Placed("Avatar", root, {0, 165}, {100, 100});
    auto* avatar = avatarObject->AddComponent<View::Component::SwitchAvatar>();
    auto* picture = Avatar(avatarObject->GetTransform(), {0, 0}, {100, 100});
    // Avatar names its object the same as the holder around it, so the inner one is renamed to
    // keep the two apart in lookups by name.
    picture->GetGameObject()->SetName("PlayerAvatar");
    avatar->PlayerAvatar = picture;
    panel->Avatar = avatar;
    panel->_playerName = Text("PlayerName", root, {0, 95}, {230, 34});
    panel->_playerName->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // The five option buttons are 44 high and placed 50 apart, from 50 down to -150, which leaves
    // gaps of 6. A further button would run into the group at -205.
    panel->ChatButton = OptionButton("ChatButton", "MESSENGER_CHAT", root, {0, 50});
    panel->UnreadMessageCount = Badge(panel->ChatButton->GetTransform(), {100, 16});
    panel->PlayAgainstButton = OptionButton("PlayAgainstButton", "MESSENGER_PLAY_AGAINST", root, {0, 0});
    panel->ViewProfileButton = OptionButton("ViewProfileButton", "MESSENGER_VIEW_PROFILE", root, {0, -50});
    panel->OfferChipButton = OptionButton("OfferChipButton", "SHOP_POPUP_OFFER_TITLE", root, {0, -100});
    panel->MuteButton = OptionButton("MuteButton", "MUTE", root, {0, -150});
    panel->BlockDisable = Placed("BlockDisable", panel->MuteButton->GetTransform(), {95, 0}, {20, 20});
    panel->BlockDisable->AddComponent<Engine::Gui::Image>()->SetColor(BadgeColor);
    // Ban and warn have a common parent, so the panel can show or hide the pair through TopGroup.
    GameObject* top = Placed("TopGroup", root, {0, -205}, {250, 50});
    panel->TopGroup = top;
    panel->BanButton = Button("BanButton", top->GetTransform(), {-60, 0}, {100, 40});
    Caption(panel->BanButton, "MESSENGER_BAN");
    panel->WarnButton = Button("WarnButton", top->GetTransform(), {60, 0}, {100, 40});
    Caption(panel->WarnButton, "MESSENGER_WARN");
    panel->CloseButton = Look::CloseButton(root, {100, 210}, {40, 40});
    return panel;
}

// ---- The friends tab

constexpr Engine::Vector2 FriendRowSize{720, 76};

// Both buttons take the same place, and the accept button lies on top because it is created
// second. It starts inactive, so a new row offers sending.
GiftComponent* BuildGiftComponent(Transform* parent) {
    GameObject* object = Placed("Gift", parent, {275, 0}, {150, 60});
    auto* gift = object->AddComponent<GiftComponent>();
    gift->_sendGift = Button("SendGiftButton", object->GetTransform(), {0, 0}, {150, 50});
    Caption(gift->_sendGift, "MESSENGER_SEND_GIFT");
    gift->_acceptGift = Button("AcceptGiftButton", object->GetTransform(), {0, 0}, {150, 50});
    gift->_acceptGift->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({0.2f, 0.65f, 0.3f, 1});
    Caption(gift->_acceptGift, "MESSENGER_ACCEPT_GIFT");
    gift->_acceptGift->GetGameObject()->SetActive(false);
    return gift;
}

// The parts run across a width of 720, measured from the centre: avatar -350 to -290, medal -280
// to -230, name -205 to -5, chat button 60 to 170 and gift 200 to 350. The row's edges are at -360
// and 360.
GameObject* BuildFriendTabItem(Transform* parent) {
    GameObject* object = Placed("FriendTabItem", parent, {0, 0}, FriendRowSize);
    object->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
    auto* row = object->AddComponent<Friend::FriendItem>();
    Transform* root = object->GetTransform();
    // A highlight the row can light; rows start without it.
    auto* background = Stretched("Background", root)->AddComponent<Engine::Gui::Image>();
    background->SetColor({1.0f, 0.95f, 0.75f, 1});
    // The highlight fills the row, and must not take the pointer input meant for what lies behind
    // it.
    background->SetRaycastTarget(false);
    row->_background = background;
    auto* layout = object->AddComponent<Engine::Gui::LayoutElement>();
    layout->SetPreferredWidth(FriendRowSize.x);
    layout->SetPreferredHeight(FriendRowSize.y);
    row->_layoutElement = layout;
    row->_playerAvatar = Avatar(root, {-320, 0}, {60, 60});
    GameObject* medal = Placed("Medal", root, {-255, 0}, {50, 60});
    row->_medal = View::Component::Prefabs::BuildLeagueMedal(medal->GetTransform(), {44, 44}, 3);
    row->_playerName = Text("Name", root, {-105, 14}, {200, 34});
    row->_lastLoginTime = Text("LastLogin", root, {-105, -18}, {200, 28}, 18);
    row->_chatButton = Button("ChatButton", root, {115, 0}, {110, 50});
    Caption(row->_chatButton, "MESSENGER_CHAT");
    row->_giftComponent = BuildGiftComponent(root);
    return object;
}

Friend::FriendList* BuildFriendList(Transform* parent) {
    GameObject* viewport = Placed("FriendList", parent, {0, -45}, {740, 400});
    viewport->AddComponent<Engine::Gui::Image>()->SetColor(PanelColor);
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalListSetup rows = StretchedRows();
    // The viewport is 740 wide, so an inset of 20 leaves the 720 of FriendRowSize for the rows.
    rows.inset = 20;
    Engine::Gui::ScrollRect* scroll = Kit::VerticalList(viewport, rows);
    auto* list = viewport->AddComponent<Friend::FriendList>();
    // New rows go under the scrolling content; placed under the viewport itself, they would not
    // move with the list.
    list->_root = scroll->Content();
    list->_baseFriendItem = Engine::Prefab("FriendTabItem", BuildFriendTabItem);
    return list;
}

FriendTab* BuildFriendTab(Transform* parent) {
    auto* tab = Stretched("FriendTab", parent)->AddComponent<FriendTab>();
    Transform* root = tab->GetTransform();
    tab->_totalFriend = Text("TotalFriend", root, {-300, 190}, {150, 40});
    // Between the friend count and the invite button, clear of both.
    GameObject* stats = Placed("GiftStats", root, {-10, 190}, {360, 40});
    auto* giftStats = stats->AddComponent<GiftStatsComponent>();
    // The two labels lie side by side around the centre, from -177.5 to -2.5 and from 2.5 to
    // 177.5, and together stay inside the 360 of their parent.
    giftStats->_sentGift = Text("Sent", stats->GetTransform(), {-90, 0}, {175, 40}, 20);
    giftStats->_receivedGift = Text("Received", stats->GetTransform(), {90, 0}, {175, 40}, 20);
    tab->_giftStatsComponent = giftStats;
    tab->_inviteFacebookButton = Button("InviteButton", root, {250, 190}, {150, 46});
    Caption(tab->_inviteFacebookButton, "MESSENGER_INVITE_FRIENDS");
    tab->_friendList = BuildFriendList(root);
    return tab;
}

// Tabs are 160 wide and the caller places them 170 apart, which leaves gaps of 10.
View::Component::Tab::TabElement* Tab(const std::string& name, const std::string& key, Transform* parent, float x) {
    EnhancedButton* button = Button(name, parent, {x, 245}, {160, 50});
    auto* tab = button->GetGameObject()->AddComponent<View::Component::Tab::TabElement>();
    tab->SetButton(button);
    tab->TabImage = button->GetGameObject()->GetComponent<Engine::Gui::Image>();
    tab->NormalColor = {0.55f, 0.65f, 0.8f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    auto* label = Text("Label", button->GetTransform(), {0, 0}, {150, 50}, 22);
    label->SetColor(Kit::ButtonTextColor);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    View::Component::Localize::SetCaption(label, View::Component::Localize::Caption::Key(key));
    tab->TabTextNew = label;
    // The text has one colour in both states, so the selected tab is told apart by its background
    // alone.
    tab->TextNormalColor = Kit::ButtonTextColor;
    tab->TextActiveColor = Kit::ButtonTextColor;
    return tab;
}

GameObject* BuildMessengerPopup(Transform* parent) {
    // Comes first because the bubbles draw their emoji from this configuration.
    EnsureEmojiConfig();
    auto* popup = Kit::ClosablePopup<MessengerPopup>("MessengerPopup", parent, {780, 560});
    Transform* content = Content(popup);

    auto* tabs = Stretched("Tabs", content)->AddComponent<View::Component::Tab::TabGroup>();
    popup->_tabGroup = tabs;
    // The order gives each tab its index and must follow TAB_FRIENDS, TAB_PUBLIC_ID and
    // TAB_PRIVATE_ID. The pages below are added in the same order, so that tab and page with one
    // index belong together.
    tabs->Tabs.emplace_back(Tab("FriendsTab", "MESSENGER_TAB_FRIENDS", tabs->GetTransform(), -300));
    tabs->Tabs.emplace_back(Tab("PublicTab", "MESSENGER_TAB_PUBLIC", tabs->GetTransform(), -130));
    tabs->Tabs.emplace_back(Tab("PrivateTab", "MESSENGER_TAB_PRIVATE", tabs->GetTransform(), 40));

    FriendTab* friends = BuildFriendTab(content);
    auto* publicTab = Stretched("PublicChatTab", content)->AddComponent<PublicChatTab>();
    auto* privateTab = Stretched("PrivateChatTab", content)->AddComponent<PrivateChatTab>();
    // A child of the private page, so it disappears along with that page. It stands in the row of
    // tabs from 150 to 280, to the right of the private tab, which ends at 120.
    privateTab->_offerButton = Button("OfferButton", privateTab->GetTransform(), {215, 245}, {130, 50});
    Caption(privateTab->_offerButton, "MESSENGER_GIFT_CHIPS");
    // The casts give the list one element type; three different pointer types in braces would not
    // compile as a loop range.
    for (View::Component::Tab::TabContent* page : {static_cast<View::Component::Tab::TabContent*>(friends),
                                             static_cast<View::Component::Tab::TabContent*>(publicTab),
                                             static_cast<View::Component::Tab::TabContent*>(privateTab)}) {
        tabs->TabContents.emplace_back(page);
        // No page is visible until the tab group selects one, so the choice made in the popup's
        // OnShow decides what the player sees first.
        page->GetGameObject()->SetActive(false);
    }

    // Placed beside the pages and not inside one, because both chat pages use it and it would
    // vanish with the page that held it. It comes after them, so it is drawn over them.
    EmoticonMessagePanel* messages = BuildMessagePanel(content);
    messages->GetGameObject()->SetActive(false);
    // The popup and the two pages all point to this one panel; giving one of them another would
    // break the shared showing and hiding.
    popup->_messagePanel = messages;
    publicTab->_messagePanel = messages;
    privateTab->_messagePanel = messages;
    popup->_privateChatTab = privateTab;
    popup->_contactPanel = BuildContactPanel(content);
    // The contact panel starts hidden like the pages, and OnChangeTab shows it when the public tab
    // is selected.
    popup->_contactPanel->GetGameObject()->SetActive(false);
    popup->_optionPanel = BuildOptionPanel(content);
    // The close button was made together with the popup's frame, before all the content above.
    // Moving it to the end draws it over the tabs and panels and keeps it within reach of the
    // pointer.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace

} // namespace Com::Ombrix::View::Popup::Messenger

namespace Com::Ombrix::View::Popup {

void RegisterMessengerPrefabs() {
    // Started before the home scene is built, whose messenger popup draws them.
    Look::PaintEmoticonsAhead();
    // The name must be the one listed in MessengerPopupPrefabs, as the two are written separately.
    Engine::Prefabs::Register(Engine::Prefab("MessengerPopup", Messenger::BuildMessengerPopup));
}

const std::vector<std::string>& MessengerPopupPrefabs() {
    // Built once and returned by reference, so callers can keep the reference for the whole run.
    static const std::vector<std::string> names{"MessengerPopup"};
    return names;
}

} // namespace Com::Ombrix::View::Popup
