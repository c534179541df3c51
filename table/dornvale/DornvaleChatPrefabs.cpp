/*
 * Builds the chat and friend-invitation interface of a Dornvale table in code, as trees of game
 * objects with their components wired together. CompleteDornvaleChat works on a live game: it
 * switches off three existing children, adds the bubble manager and the two sliding panels, then
 * hooks the chat button. The other public builders each return one object under the parent they
 * are given. Most builders switch their object off, add components, fill in the fields and only
 * then switch it on, so that the components wake with their references set. EMOJI_NAMES ties the
 * parts together: one index picks an emoji's picture, caption, sound name and id.
 */
#include "table/dornvale/DornvaleTablePrefabs.h"

#include "table/chat/ChatPrefabs.h"
#include "table/dornvale/DornvaleGame.h"
#include "table/dornvale/EmojiArt.h"
#include "table/dornvale/EmojiIngame.h"
#include "table/dornvale/DornvaleInGameChat.h"
#include "table/dornvale/DornvaleIngameInviteFriend.h"
#include "table/dornvale/DornvalePlayer.h"
#include "table/dornvale/EmojiIngameManager.h"
#include "table/scene/TableScene.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/text/RichTextLabel.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Com::Ombrix::Dornvale::View::InGame::Prefab {

namespace {

namespace Kit = ::Com::Ombrix::View::Kit;
namespace Tab = ::Com::Ombrix::View::Component::Tab;
using Engine::GameObject;
using Engine::Transform;
using IngameChat::DornvaleInGameChat;
using IngameChat::EmojiItem;
using IngameChat::InGameChatEmojiPanel;
using Component::Emoji::ChatIngameItem;
using Component::Emoji::EmojiIngameItem;
using Component::Emoji::EmojiIngameManager;
using Component::Emoji::TextChatIngameItem;

// Serves both as the length of a bubble's one-shot clip and as the time of its closing event, so
// changing it moves the two together.
constexpr float BUBBLE_TIME = 3.0f;
constexpr float EMOJI_LOOP = 1.0f;

// The loaded emoticon sheet's picture, else the one drawn in code.
Engine::Gui::SpritePtr EmojiPicture(int index) {
    // Looked up afresh on each call, so a sheet loaded later is used by whatever is built after
    // it. Sprite names count from 1 while indexes count from 0: index 0 asks for "emo1". A missing
    // sheet and a missing sprite both fall through to the drawn picture.
    const auto catalog = Engine::Gui::SpriteCatalog::Find(::Com::Ombrix::View::TableScene::EMOTICON_SPRITES);
    if (auto sprite = catalog ? catalog->Get("emo" + std::to_string(index + 1)) : nullptr) return sprite;
    return DrawnEmoji(index);
}

// An animator that plays one clip: once with the bubble's closing call at its end, or in a loop.
Engine::Animator* OneClipAnimator(GameObject* object, const std::string& name, float length, bool closes) {
    auto* animator = object->AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters.push_back({ChatIngameItem::LAYER, Engine::AnimatorControllerParameterType::Int});
    std::vector<Engine::AnimationEvent> events;
    // The event sits exactly at the clip's end, at 3.0 for a bubble. A looping clip gets no event,
    // so nothing here ends it.
    if (closes) events.push_back({length, ChatIngameItem::EVENT_HIDE});
    controller->states.push_back(
        {name, std::make_shared<Engine::AnimationClip>(name, length, closes ? Engine::WrapMode::Once : Engine::WrapMode::Loop,
                                                       std::move(events))});
    animator->SetController(controller);
    // Handed back switched off, so nothing plays until someone enables it. Builders whose bubble
    // should run as soon as it appears enable the result themselves; the others store it in a
    // field for their component.
    animator->SetEnabled(false);
    return animator;
}

// The emoji's picture with its name under it, for the grid and the bubbles alike.
void EmojiFace(Transform* parent, int index, float size) {
    auto* picture = Kit::Placed("Picture", parent, {0, 6}, {size, size})->AddComponent<Engine::Gui::Image>();
    picture->SetSprite(EmojiPicture(index));
    // No wider than the grid's step, so that neighbours' names never touch; larger with the picture,
    // as a bubble over a seat is drawn smaller.
    const float fontSize = std::max(13.f, size / 4);
    // Worked sizes: a 40 picture in the grid gives max(13, 10) = 13 and a caption 56 wide, inside
    // the grid's step of 58. A 70 picture gives 17.5, which the cast to int cuts to 17.
    auto* caption = Kit::Label("Name", parent, {0, -size / 2 - 2}, {size + 16, fontSize + 5});
    caption->SetFontSize(static_cast<int>(fontSize));
    caption->SetColor({0.1f, 0.1f, 0.1f, 1});
    caption->SetText(EMOJI_NAMES[index]);
}

// Builds the looping emoji that goes with a chat bubble. The id is EMOJI_FIRST_ID plus the index,
// the same sum BuildBubbles stores beside the prefab, so the two must change together. The
// animator is left disabled in _emojiAnim.
GameObject* BuildEmojiTemplate(Transform* parent, int index) {
    GameObject* object = Kit::Placed(std::string("Emoji_") + EMOJI_NAMES[index], parent, {0, 0}, {90, 90});
    object->SetActive(false);
    auto* emoji = object->AddComponent<EmojiIngameItem>();
    emoji->_soundFxName = EMOJI_NAMES[index];
    emoji->_id = EMOJI_FIRST_ID + index;
    EmojiFace(object->GetTransform(), index, 70);
    emoji->_emojiAnim = OneClipAnimator(object, "Play", EMOJI_LOOP, false);
    object->SetActive(true);
    return object;
}

// Builds the bubble used by EmojiIngameManager, with a text label and an empty root for an emoji
// at the same centre. Its closing animator stays disabled and is reached through _mainAnimator,
// unlike the one in BuildTextChatItem, which is enabled at once.
GameObject* BuildBubble(Transform* parent) {
    GameObject* object = Kit::Placed("ChatBubble", parent, {0, 0}, {150, 64});
    object->SetActive(false);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.97f, 0.97f, 0.93f, 1});
    auto* bubble = object->AddComponent<ChatIngameItem>();
    bubble->_text = Kit::Label("Text", object->GetTransform(), {0, 0}, {140, 56});
    bubble->_text->SetColor({0.1f, 0.1f, 0.1f, 1});
    bubble->_text->SetFontSize(15);
    bubble->_text->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    bubble->_emojiRoot = Kit::Placed("EmojiRoot", object->GetTransform(), {0, 0}, {10, 10})->GetTransform();
    bubble->_mainAnimator = OneClipAnimator(object, "Bubble", BUBBLE_TIME, true);
    object->SetActive(true);
    return object;
}

Tab::TabElement* BuildTab(Transform* parent, const std::string& name, const std::string& captionKey, float x) {
    auto* button = ::Com::Ombrix::View::Prefab::CaptionedButton(name, parent, {130, 40}, {x, 0}, captionKey);
    GameObject* object = button->GetGameObject();
    // Wired before it wakes, since it subscribes its button then.
    object->SetActive(false);
    auto* tab = object->AddComponent<Tab::TabElement>();
    tab->SetButton(button);
    // The tinted image is the button's own background, so this relies on CaptionedButton having
    // put an Image on the same object.
    tab->TabImage = object->GetComponent<Engine::Gui::Image>();
    tab->NormalColor = {0.45f, 0.52f, 0.7f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    object->SetActive(true);
    return tab;
}

// A place of the reference table, kept at its distance from the screen's edge `edge`.
GameObject* PinnedAt(const std::string& name, Transform* parent, Engine::Vector2 edge, Engine::Vector2 at,
                     Engine::Vector2 size) {
    // The panel and its show and hide marks have to be pinned to the same edge. With different
    // edges their distances would change with the screen's width and the slide would end in the
    // wrong place.
    GameObject* object = Kit::Placed(name, parent, at, size);
    ::Com::Ombrix::View::TableScene::Pin(Kit::RectOf(object), edge, at);
    return object;
}

// Edges are given as anchor fractions: x is 0 at the left and 1 at the right, and y of 0.5 is
// halfway up.
constexpr Engine::Vector2 LeftEdge{0, 0.5f};
constexpr Engine::Vector2 RightEdge{1, 0.5f};

// The side panel, resting off screen past the left edge until it is shown.
DornvaleInGameChat* BuildChatPanel(Transform* parent) {
    GameObject* object = Kit::Stretched("DornvaleInGameChat", parent);
    object->SetActive(false);
    auto* chat = object->AddComponent<DornvaleInGameChat>();
    Transform* holder = object->GetTransform();
    // The two marks have no size, as only their positions matter. With a panel 320 wide, the shown
    // place covers x from -395 to -75 and the hidden one from -960 to -640.
    chat->_showPosition = PinnedAt("ShowPosition", holder, LeftEdge, {-235, 10}, {0, 0})->GetTransform();
    chat->_hidePosition = PinnedAt("HidePosition", holder, LeftEdge, {-800, 10}, {0, 0})->GetTransform();
    // Along the whole bottom edge.
    GameObject* strip = Kit::Placed("SwipeArea", holder, {0, 0}, {0, 60});
    Engine::Gui::RectTransform* stripRect = Kit::RectOf(strip);
    // The anchors span the full width, so the strip's own width of 0 adds nothing to it. Its
    // centre is 30 above the bottom and it is 60 high, so it covers 0 to 60. It hangs on the
    // holder and not on the sliding root, so it stays in place while the panel is away.
    stripRect->SetAnchorMin({0, 0});
    stripRect->SetAnchorMax({1, 0});
    stripRect->SetAnchoredPosition({0, 30});
    chat->_swipeEvent = strip->AddComponent<::Com::Ombrix::View::EnhancedSwipeEvent>();

    // Starts at the same point as HidePosition; change both together, or the panel's first resting
    // place will differ from the one it slides back to.
    GameObject* root = PinnedAt("ChatRoot", holder, LeftEdge, {-800, 10}, {320, 480});
    root->AddComponent<Engine::Gui::Image>()->SetColor({0.92f, 0.93f, 0.97f, 1});
    chat->_root = root->GetTransform();
    Transform* r = root->GetTransform();
    chat->_closeButton = Kit::Button("CloseButton", r, {135, 215}, {40, 40});
    chat->_quitButton = ::Com::Ombrix::View::Prefab::CaptionedButton("QuitButton", r, {110, 44}, {-95, -210}, "QUIT");

    // The bar covers x from -155 to 115 and ends where the close button begins. Its tabs are 130
    // wide at -68 and 68, which leaves a gap of 6 between them.
    GameObject* bar = Kit::Placed("Tabs", r, {-20, 215}, {270, 40});
    auto* group = bar->AddComponent<Tab::TabGroup>();
    group->AddTab(BuildTab(bar->GetTransform(), "SentenceTab", "DORNVALE_INGAME_CHAT_TEXT", -68));
    group->AddTab(BuildTab(bar->GetTransform(), "EmojiTab", "DORNVALE_INGAME_CHAT_EMOJI", 68));

    // With a height of 370 the list runs from -185 to 185, between the quit button, whose top is
    // at -188, and the tab bar, whose bottom is at 195.
    GameObject* sentences = Kit::Placed("Sentences", r, {0, 0}, {300, 370});
    sentences->SetActive(false);
    ::Com::Ombrix::View::Prefab::StackRows(sentences);
    auto* list = sentences->AddComponent<::Com::Ombrix::View::InGame::PresetSentencePanel>();
    list->Content = sentences->GetTransform();
    list->BasePresetSentenceItem = Engine::Prefab("SentenceRow", ::Com::Ombrix::View::Prefab::BuildSentenceRow);
    // Contents are added in the same order as the tabs, sentences first and emojis second. Keep
    // the two orders in step when adding a tab.
    group->AddContent(sentences->AddComponent<Tab::TabContent>());
    sentences->SetActive(true);
    chat->_presetSentencePanel = list;

    GameObject* grid = Kit::Placed("Emojis", r, {0, 10}, {300, 370});
    auto* emojis = grid->AddComponent<InGameChatEmojiPanel>();
    constexpr int count = static_cast<int>(std::size(EMOJI_NAMES));
    for (int i = 0; i < count; ++i) {
        // Cells run left to right and then down, starting at (-116, 130). Buttons of 54 by 72 on
        // steps of 58 and 80 leave gaps of 4 and 8. A row is centred when it holds five, as the
        // last x is then -116 + 4 * 58 = 116.
        const float x = -116.f + 58.f * static_cast<float>(i % InGameChatEmojiPanel::ROW_NUM_ICON);
        const float y = 130.f - 80.f * static_cast<float>(i / InGameChatEmojiPanel::ROW_NUM_ICON);
        auto* button = Kit::Button(std::string("Emoji_") + EMOJI_NAMES[i], grid->GetTransform(), {x, y}, {54, 72});
        button->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
        EmojiFace(button->GetTransform(), i, 40);
        auto* item = button->GetGameObject()->AddComponent<EmojiItem>();
        item->_btn = button;
        // The item receives its button but no index or id, so this list has to stay in EMOJI_NAMES
        // order.
        emojis->_emojisChat.emplace_back(item);
    }
    group->AddContent(grid->AddComponent<Tab::TabContent>());
    chat->_emojiPanel = emojis;
    chat->_tab = group;
    // The holder has been off since the start, so the panel's components wake here, after the
    // tabs, lists and buttons are all in place.
    object->SetActive(true);
    return chat;
}

// Creates the manager that holds the bubble prefab, one emoji prefab per name and one position per
// seat. The seats are read once, so game.Players must be filled before this runs.
EmojiIngameManager* BuildBubbles(DornvaleGame& game) {
    GameObject* object = Kit::Placed("EmojiIngameManager", game.GetTransform(), {0, 0}, {0, 0});
    auto* manager = object->AddComponent<EmojiIngameManager>();
    manager->_chatItem = Engine::Prefab("ChatBubble", BuildBubble);
    constexpr int count = static_cast<int>(std::size(EMOJI_NAMES));
    // Each builder captures i by value and so keeps its own index however late it is called; a
    // reference would dangle once the loop is over.
    for (int i = 0; i < count; ++i)
        manager->_emojiItems.push_back(
            {Engine::Prefab(std::string("Emoji_") + EMOJI_NAMES[i], [i](Transform* parent) { return BuildEmojiTemplate(parent, i); }),
             EMOJI_FIRST_ID + i});
    // A seat that is not a DornvalePlayer makes the cast give null, and an entry is still added.
    // Positions therefore keep the same indexes as game.Players.
    for (const auto& seat : game.Players)
        manager->_playerChatPositions.emplace_back(dynamic_cast<Player::DornvalePlayer*>(seat.Get()));
    return manager;
}

// Builds one friend's row, used by both the side panel and InviteFriendItemGroup, so a change of
// size or wiring affects both.
GameObject* BuildInviteRow(Transform* parent) {
    GameObject* object = Kit::Placed("InviteFriendItem", parent, {0, 0}, {280, 60});
    object->SetActive(false);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.85f, 0.88f, 0.95f, 1});
    auto* row = object->AddComponent<InviteFriend::DornvaleIngameInviteFriendItem>();
    Transform* root = object->GetTransform();
    GameObject* picture = Kit::Placed("Avatar", root, {-110, 0}, {48, 48});
    auto* avatar = picture->AddComponent<::Com::Ombrix::View::Component::PlayerAvatar>();
    avatar->RealAvatar =
        Kit::Placed("Picture", picture->GetTransform(), {0, 0}, {48, 48})->AddComponent<Engine::Gui::RawImage>();
    row->_avatar = avatar;
    row->_name = Kit::Label("Name", root, {-15, 0}, {130, 40});
    row->_name->SetColor({0.1f, 0.1f, 0.15f, 1});
    row->_selectButton =
        ::Com::Ombrix::View::Prefab::CaptionedButton("SelectButton", root, {90, 40}, {90, 0}, "DORNVALE_INGAME_INVITE");
    // Takes the same place and size as the invite button and starts hidden, so that one can stand
    // in for the other once an invitation has gone out.
    GameObject* sent = Kit::Placed("Sent", root, {90, 0}, {90, 40});
    auto* sentText = sent->AddComponent<Engine::Gui::RichTextLabel>();
    ::Com::Ombrix::View::Prefab::Keyed(sentText, "DORNVALE_INGAME_INVITE_SENT");
    sentText->SetColor({0.15f, 0.55f, 0.2f, 1});
    sent->SetActive(false);
    row->_sentObj = sent;
    object->SetActive(true);
    return object;
}

// The invitation panel, resting off screen past the right edge until an empty seat opens it.
void BuildInvitePanel(Transform* parent) {
    GameObject* object = Kit::Stretched("DornvaleIngameInviteFriend", parent);
    object->SetActive(false);
    auto* panel = object->AddComponent<InviteFriend::DornvaleIngameInviteFriend>();
    Transform* holder = object->GetTransform();
    // Mirrors the chat panel on the other side: 320 wide, it covers 75 to 395 when shown and 640
    // to 960 when hidden. The background below starts at the hidden mark.
    panel->_showPosition = PinnedAt("ShowPosition", holder, RightEdge, {235, 10}, {0, 0})->GetTransform();
    panel->_hidePosition = PinnedAt("HidePosition", holder, RightEdge, {800, 10}, {0, 0})->GetTransform();
    GameObject* background = PinnedAt("Background", holder, RightEdge, {800, 10}, {320, 480});
    background->AddComponent<Engine::Gui::Image>()->SetColor({0.92f, 0.93f, 0.97f, 1});
    panel->_background = background->GetTransform();
    auto* title = Kit::Label("Title", background->GetTransform(), {-20, 212}, {240, 40});
    title->SetColor({0.1f, 0.1f, 0.15f, 1});
    ::Com::Ombrix::View::Prefab::Keyed(title, "DORNVALE_INGAME_INVITE_FRIEND");
    panel->_closeButton = Kit::Button("CloseButton", background->GetTransform(), {135, 215}, {40, 40});
    GameObject* list = Kit::Placed("Friends", background->GetTransform(), {0, -20}, {290, 400});
    ::Com::Ombrix::View::Prefab::StackRows(list);
    panel->_container = list->GetTransform();
    panel->_baseItem = Engine::Prefab("InviteFriendItem", BuildInviteRow);
    object->SetActive(true);
}

// Does nothing when the root has no child of that name, so a table without one of the old parts is
// still completed.
void SwitchOff(Transform* root, const char* name) {
    if (Transform* child = root->Find(name)) child->GetGameObject()->SetActive(false);
}

} // namespace

GameObject* BuildTextChatItem(Transform* parent) {
    GameObject* object = Kit::Placed("TextChatItem", parent, {0, 0}, {150, 64});
    object->SetActive(false);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.97f, 0.97f, 0.93f, 1});
    auto* bubble = object->AddComponent<TextChatIngameItem>();
    bubble->_text = Kit::Label("Text", object->GetTransform(), {0, 0}, {140, 56});
    bubble->_text->SetColor({0.1f, 0.1f, 0.1f, 1});
    bubble->_text->SetFontSize(15);
    bubble->_text->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // Enabled while the object is still off, so the clip starts when the object wakes and the
    // closing event follows 3.0 later without further calls.
    OneClipAnimator(object, "Bubble", BUBBLE_TIME, true)->SetEnabled(true);
    object->SetActive(true);
    return object;
}

GameObject* BuildEmojiIngame(Transform* parent) {
    GameObject* object = Kit::Placed("EmojiIngame", parent, {0, 0}, {150, 100});
    object->SetActive(false);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.97f, 0.97f, 0.93f, 1});
    // Hidden until its message: it takes one only while hidden.
    object->AddComponent<Engine::Gui::CanvasGroup>()->SetAlpha(0);
    auto* widget = object->AddComponent<Component::EmojiIngame>();
    widget->_messageText = Kit::Label("Text", object->GetTransform(), {0, 0}, {140, 90});
    widget->_messageText->SetColor({0.1f, 0.1f, 0.1f, 1});
    widget->_messageText->SetFontSize(15);
    widget->_messageText->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    constexpr int count = static_cast<int>(std::size(EMOJI_NAMES));
    for (int i = 0; i < count; ++i) {
        GameObject* emoji = Kit::Placed(std::string(EMOJI_NAMES[i]) + "_emoji", object->GetTransform(), {0, 0}, {90, 90});
        EmojiFace(emoji->GetTransform(), i, 60);
        // Emojis are all placed at the centre, one over another, and their animators are stored
        // disabled in EMOJI_NAMES order. Only the bubble's own animator below is enabled here.
        widget->_emojis.emplace_back(OneClipAnimator(emoji, "Play", EMOJI_LOOP, false));
    }
    OneClipAnimator(object, "Bubble", BUBBLE_TIME, true)->SetEnabled(true);
    object->SetActive(true);
    return object;
}

GameObject* BuildInviteFriendItemGroup(Transform* parent) {
    GameObject* object = Kit::Placed("InviteFriendItemGroup", parent, {0, 0}, {580, 64});
    auto* group = object->AddComponent<InviteFriend::DornvaleIngameInviteFriendItemGroup>();
    group->_bg = object->AddComponent<Engine::Gui::Image>();
    group->_bg->SetColor({0.8f, 0.84f, 0.93f, 1});
    // Two slots share one line: centres at -145 and 145 with a width of 280 cover -285 to -5 and 5
    // to 285, inside the 580 background. They start empty, and rows come from _baseItem.
    for (int i = 0; i < 2; ++i)
        group->_root.emplace_back(
            Kit::Placed("Slot" + std::to_string(i), object->GetTransform(), {-145.f + 290.f * i, 0}, {280, 60})->GetTransform());
    group->_baseItem = Engine::Prefab("InviteFriendItem", BuildInviteRow);
    return object;
}

// Call it once per game, after its seats exist, since each call adds another manager and another
// pair of panels. The children switched off first are looked up by names different from those of
// the new objects, so the replacements are not affected.
void CompleteDornvaleChat(DornvaleGame& game) {
    Transform* root = game.GetTransform();
    SwitchOff(root, "InGameChat");
    SwitchOff(root, "ChatBubbles");
    SwitchOff(root, "IngameInviteFriend");
    game._emojiManager = BuildBubbles(game);
    BuildChatPanel(root);
    BuildInvitePanel(root);
    // The framework's chat button opens this table's chat instead.
    if (auto* top = game.GetComponentInChildren<::Com::Ombrix::View::TopRight>(true); top && top->ChatButton) {
        auto* button = top->ChatButton->GetGameObject()->AddComponent<IngameChat::ChatButtonIngame>();
        button->_chatBtn = top->ChatButton;
    }
}

} // namespace Com::Ombrix::Dornvale::View::InGame::Prefab
