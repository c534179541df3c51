/*
 * Builds the table chat's object trees in code: the sliding panel with its sentence and emoticon
 * pages, the rows those pages copy, and the bubbles at the seats. A builder creates the objects,
 * adds their components and fills the fields through which the components reach each other. Row
 * and bubble builders are handed over as prefabs, so the pages and the bubble manager decide how
 * many copies exist. Objects whose start-up code reads those fields are kept switched off while
 * they are wired.
 */
#pragma once

#include "table/chat/InGameChat.h"
#include "table/chat/NotificationChatManager.h"
#include "table/scene/ScenePrefabs.h"
#include "ui/text/ChatTexts.h"

#include "ui/core/PrefabKit.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/controls/ScrollRect.h"

#include <string>
#include <vector>

// The builders of the table chat's views.
namespace Com::Ombrix::View::Prefab {

// The emoticon panel counts a row's buttons instead of reading this constant. The positions and
// the row width below are laid out for four, so they must change with it.
inline constexpr int EMOTICON_COLUMNS = 4;

inline Engine::GameObject* BuildSentenceRow(Engine::Transform* parent) {
    auto* button = Button("Sentence", parent, {360, 50});
    auto* row = button->GetGameObject()->AddComponent<InGame::PresetSentenceItem>();
    row->SelectButton = button;
    row->RichMessage = Label("Text", button->GetTransform(), {340, 50});
    auto* element = button->GetGameObject()->AddComponent<Engine::Gui::LayoutElement>();
    // Repeats the button's 360 by 50, so that a layout reading preferred sizes and one reading the
    // rectangle agree; change both together.
    element->SetPreferredWidth(360);
    element->SetPreferredHeight(50);
    return button->GetGameObject();
}

inline constexpr Engine::Vector2 EMOTICON_ROW_SIZE{360, 80};

inline Engine::GameObject* BuildEmoticonRow(Engine::Transform* parent) {
    Engine::GameObject* object = Rect("Row", parent, EMOTICON_ROW_SIZE);
    // Switched off before the item is added, so its Start cannot run while the button list is
    // still empty. The row is returned switched off.
    object->SetActive(false);
    auto* row = object->AddComponent<InGame::InGameChatEmotionItem>();
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(EMOTICON_ROW_SIZE.x);
    element->SetPreferredHeight(EMOTICON_ROW_SIZE.y);
    // The panel takes the size of its rows from this element through GetSize; without it that size
    // would be zero.
    row->LayoutElement = element;
    for (int c = 0; c < EMOTICON_COLUMNS; ++c) {
        // The centres are at -135, -45, 45 and 135. Buttons 80 wide then leave gaps of 10 between
        // them and 5 at either end of the 360 wide row.
        auto* button = Button("Emoticon" + std::to_string(c), object->GetTransform(), {80, 80},
                              {-135 + 90 * static_cast<float>(c), 0});
        // Buttons and pictures are parallel lists: the index of a clicked button picks the
        // emoticon, and the same index picks the image that shows it.
        row->EmotionButtons.emplace_back(button);
        row->EmotionImages.emplace_back(
            Rect("Picture", button->GetTransform(), {64, 64})->AddComponent<Engine::Gui::Image>());
    }
    return object;
}

// Rows stacked from the top, each at its own size.
inline void StackRows(Engine::GameObject* content) {
    auto* rows = content->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    // With control and expansion off, the group places the rows but does not resize them.
    rows->SetChildControlWidth(false);
    rows->SetChildControlHeight(false);
    rows->SetChildForceExpandWidth(false);
    rows->SetChildForceExpandHeight(false);
}

// A masked viewport scrolled up and down, its rows under the returned scroll rect's content;
// `fitRows` where no recycling list sizes the content.
inline Engine::Gui::ScrollRect* ChatList(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                                         Engine::Vector2 position, bool fitRows) {
    Engine::GameObject* viewport = Rect(name, parent, size, position);
    viewport->AddComponent<Engine::Gui::Image>()->SetColor({0.93f, 0.94f, 0.97f, 1});
    // Clips the rows that reach beyond the viewport while the list scrolls.
    viewport->AddComponent<Engine::Gui::RectMask2D>();
    Kit::VerticalListSetup rows;
    rows.spacing = 4;
    rows.childAlignment = Engine::Gui::TextAnchor::UpperCenter;
    // The sentence page makes a row for each sentence and needs the content fitted to them; the
    // emoticon page tells its scroll the number of rows instead.
    rows.fitRows = fitRows;
    return Kit::VerticalList(viewport, rows);
}

inline Component::Tab::TabElement* ChatTab(const std::string& name, Engine::Transform* parent, Engine::Vector2 position) {
    EnhancedButton* button = Button(name, parent, {120, 44}, position);
    Engine::GameObject* object = button->GetGameObject();
    auto* tab = object->AddComponent<Component::Tab::TabElement>();
    tab->SetButton(button);
    // Taken from the object that Button made, so the tab relies on that helper placing an image
    // there.
    tab->TabImage = object->GetComponent<Engine::Gui::Image>();
    tab->NormalColor = {0.55f, 0.65f, 0.85f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    return tab;
}

// The chat panel: it slides up from below the screen; the swipe area runs along the bottom edge.
// Two pages under a tab bar, the sentences first; each scrolls its rows.
inline InGame::InGameChat* BuildInGameChat(Engine::Transform* parent, std::vector<std::string> emoticons,
                                           std::vector<Engine::Gui::SpritePtr> pictures) {
    Engine::GameObject* object = Rect("InGameChat", parent, {0, 0});
    // Stays off until the wiring is done, because InGameChat's Start and OnInit hide the panel and
    // hook up the swipe area through the fields set below.
    object->SetActive(false);
    auto* chat = object->AddComponent<InGame::InGameChat>();
    Engine::Transform* holder = object->GetTransform();
    chat->ShowPosition = Rect("ShowPosition", holder, {0, 0}, {0, 0})->GetTransform();
    // The panel is 500 high, so it spans -250 to 250 when shown and -950 to -450 when hidden.
    chat->HidePosition = Rect("HidePosition", holder, {0, 0}, {0, -700})->GetTransform();
    // Belongs to the holder and not to ChatRoot: hiding the chat switches the root off, and the
    // swipe that opens it again must still arrive.
    Engine::GameObject* swipeArea = Rect("SwipeArea", holder, {800, 80}, {0, -260});
    chat->SwipeEvent = swipeArea->AddComponent<EnhancedSwipeEvent>();

    Engine::GameObject* root = Rect("ChatRoot", holder, {400, 500});
    root->AddComponent<Engine::Gui::Image>();
    chat->Root = root->GetTransform();
    // A 50 by 50 button centred here ends at 200 and 250, flush with the panel's top right corner.
    chat->CloseButton = Button("CloseButton", root->GetTransform(), {50, 50}, {175, 225});

    // With the bar's offset of -30, the tabs span -200 to -80 and -70 to 50 across the panel,
    // clear of the close button, which begins at 150.
    Engine::GameObject* bar = Rect("Tabs", root->GetTransform(), {380, 44}, {-30, 220});
    Component::Tab::TabElement* sentenceTab = ChatTab("SentenceTab", bar->GetTransform(), {-110, 0});
    Component::Tab::TabElement* emoticonTab = ChatTab("EmoticonTab", bar->GetTransform(), {20, 0});

    // The page reaches from -240 up to 180, which leaves 18 below the tab bar, whose lower edge is
    // at 198.
    Engine::GameObject* sentences = Rect("Sentences", root->GetTransform(), {380, 420}, {0, -30});
    // Off while it is wired, since the sentence panel makes its rows on init and needs the content
    // and the row prefab by then.
    sentences->SetActive(false);
    auto* sentencePage = sentences->AddComponent<Component::Tab::TabContent>();
    Engine::Gui::ScrollRect* sentenceList = ChatList("List", sentences->GetTransform(), {380, 420}, {}, true);
    auto* list = sentences->AddComponent<InGame::PresetSentencePanel>();
    list->Content = sentenceList->Content();
    list->Scroll = sentenceList->GetGameObject()->AddComponent<Component::Control::Scroll::EnhancedScroll>();
    list->BasePresetSentenceItem = Engine::Prefab("SentenceRow", BuildSentenceRow);
    chat->PresetSentencePanel = list;

    Engine::GameObject* emoticonPage = Rect("Emoticons", root->GetTransform(), {380, 420}, {0, -30});
    emoticonPage->SetActive(false);
    auto* page = emoticonPage->AddComponent<InGame::InGameChatEmotionPanel>();
    // The list fills the page from its top edge at 210 down to -50, room for three rows of 80, and
    // leaves the lowest 160 free.
    Engine::Gui::ScrollRect* emoticonList = ChatList("List", emoticonPage->GetTransform(), {380, 260}, {0, 80}, false);
    page->Content = emoticonList->Content();
    page->ScrollRect = emoticonList->GetGameObject()->AddComponent<Component::Control::Scroll::EnhancedScroll>();
    page->BaseInGameChatEmotionItem = Engine::Prefab("EmoticonRow", BuildEmoticonRow);
    // Names and pictures are matched by index, so both lists must be in the same order. A name
    // past the end of the pictures gets a null sprite.
    page->EmotionNames = std::move(emoticons);
    page->EmotionSprites = std::move(pictures);
    chat->Emotions = page;

    auto* tabs = bar->AddComponent<Component::Tab::TabGroup>();
    // Tabs and contents are added in the same order, so that index 0 means the sentences in both
    // lists.
    tabs->AddTab(sentenceTab);
    tabs->AddTab(emoticonTab);
    tabs->AddContent(sentencePage);
    tabs->AddContent(page);
    tabs->SetIndex(0);
    // Switched on last, once the fields and the tab group are complete.
    object->SetActive(true);
    return chat;
}

inline Engine::GameObject* BuildTextDialog(Engine::Transform* parent) {
    Engine::GameObject* object = Rect("TextDialog", parent, {220, 60});
    object->AddComponent<Engine::Gui::Image>();
    auto* bubble = object->AddComponent<InGame::TextDialog>();
    bubble->_canvasGroup = object->AddComponent<Engine::Gui::CanvasGroup>();
    bubble->_message = Label("Text", object->GetTransform(), {200, 50});
    bubble->_message->SetColor({0.1f, 0.1f, 0.1f, 1});  // dark ink on the light balloon
    return object;
}

inline Engine::GameObject* BuildEmoticonDialog(Engine::Transform* parent) {
    Engine::GameObject* object = Rect("EmoticonDialog", parent, {100, 90});
    object->AddComponent<Engine::Gui::Image>();
    auto* bubble = object->AddComponent<InGame::EmoticonDialog>();
    // A text area of 90 by 80 in a balloon of 100 by 90 leaves a margin of 5 on each side.
    Engine::GameObject* text = Rect("Text", object->GetTransform(), {90, 80});
    auto* layout = text->AddComponent<Engine::Gui::LayoutElement>();
    // The preferred width matches the rectangle's 90; no preferred height is set here.
    layout->SetPreferredWidth(90);
    auto* message = text->AddComponent<Component::MessageText>();
    message->_text = text->AddComponent<Engine::Gui::RichTextLabel>();
    message->_text->SetColor({0.1f, 0.1f, 0.1f, 1});
    message->_layout = layout;
    bubble->_messageText = message;
    return object;
}

// The bubbles of every seat, each shown at the seat's chat anchor.
inline InGame::NotificationChatManager* BuildChatBubbles(Engine::Transform* parent,
                                                         const std::vector<Engine::Ref<BasePlayer>>& seats) {
    Engine::GameObject* object = Rect("ChatBubbles", parent, {0, 0});
    auto* bubbles = object->AddComponent<InGame::NotificationChatManager>();
    // The four lists grow together, one entry per seat, so a seat's index fits them all. A missing
    // seat, or one without a chat place, still takes its entry, with a null anchor; skipping it
    // would shift the seats after it.
    for (const auto& seat : seats) {
        bubbles->_baseChatItems.emplace_back("TextDialog", BuildTextDialog);
        bubbles->_baseEmoticonItems.emplace_back("EmoticonDialog", BuildEmoticonDialog);
        Engine::Transform* anchor = seat && seat->ShowChatPlace ? seat->ShowChatPlace.Get() : nullptr;
        bubbles->_showEmoticonPosition.emplace_back(anchor);
        bubbles->_showMessagePosition.emplace_back(anchor);
    }
    return bubbles;
}

} // namespace Com::Ombrix::View::Prefab
