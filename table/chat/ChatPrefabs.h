#pragma once

#include "table/chat/InGameChat.h"
#include "table/chat/NotificationChatManager.h"
#include "table/scene/ScenePrefabs.h"
#include "ui/text/ChatTexts.h"

#include "platform/gui/CanvasGroup.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"

#include <string>
#include <vector>

// The builders of the table chat's views.
namespace Com::Ombrix::View::Prefab {

inline constexpr int EMOTICON_COLUMNS = 4;

inline Engine::GameObject* BuildSentenceRow(Engine::Transform* parent) {
    auto* button = Button("Sentence", parent, {360, 50});
    auto* row = button->GetGameObject()->AddComponent<InGame::PresetSentenceItem>();
    row->SelectButton = button;
    row->RichMessage = Label("Text", button->GetTransform(), {340, 50});
    return button->GetGameObject();
}

inline Engine::GameObject* BuildEmoticonRow(Engine::Transform* parent) {
    Engine::GameObject* object = Rect("Row", parent, {360, 80});
    auto* row = object->AddComponent<InGame::InGameChatEmotionItem>();
    for (int c = 0; c < EMOTICON_COLUMNS; ++c) {
        auto* button = Button("Emoticon" + std::to_string(c), object->GetTransform(), {80, 80},
                              {-135 + 90 * static_cast<float>(c), 0});
        row->EmotionButtons.emplace_back(button);
        row->EmotionImages.emplace_back(
            Rect("Picture", button->GetTransform(), {64, 64})->AddComponent<Engine::Gui::Image>());
    }
    return object;
}

// The chat panel: it slides up from below the screen; the swipe area runs along the bottom edge.
// Rows stacked from the top, each at its own size.
inline void StackRows(Engine::GameObject* content) {
    auto* rows = content->AddComponent<Engine::Gui::VerticalLayoutGroup>();
    rows->SetChildControlWidth(false);
    rows->SetChildControlHeight(false);
    rows->SetChildForceExpandWidth(false);
    rows->SetChildForceExpandHeight(false);
}

inline InGame::InGameChat* BuildInGameChat(Engine::Transform* parent, std::vector<std::string> emoticons,
                                           std::vector<Engine::Gui::SpritePtr> pictures) {
    Engine::GameObject* object = Rect("InGameChat", parent, {0, 0});
    object->SetActive(false);
    auto* chat = object->AddComponent<InGame::InGameChat>();
    Engine::Transform* holder = object->GetTransform();
    chat->ShowPosition = Rect("ShowPosition", holder, {0, 0}, {0, 0})->GetTransform();
    chat->HidePosition = Rect("HidePosition", holder, {0, 0}, {0, -700})->GetTransform();
    auto* swipe = Rect("SwipeArea", holder, {800, 80}, {0, -260})->AddComponent<Engine::Gui::Image>();
    swipe->SetColor({0, 0, 0, 0});
    chat->SwipeEvent = swipe->GetGameObject()->AddComponent<InGame::ChatSwipeArea>();

    Engine::GameObject* root = Rect("ChatRoot", holder, {400, 500});
    root->AddComponent<Engine::Gui::Image>();
    chat->Root = root->GetTransform();
    chat->CloseButton = Button("CloseButton", root->GetTransform(), {50, 50}, {175, 225});

    Engine::GameObject* emoticonPage = Rect("Emoticons", root->GetTransform(), {380, 320}, {0, 80});
    emoticonPage->SetActive(false);
    StackRows(emoticonPage);
    auto* page = emoticonPage->AddComponent<InGame::InGameChatEmotionPanel>();
    page->Content = emoticonPage->GetTransform();
    page->BaseInGameChatEmotionItem = Engine::Prefab("EmoticonRow", BuildEmoticonRow);
    page->EmotionNames = std::move(emoticons);
    page->EmotionSprites = std::move(pictures);
    emoticonPage->SetActive(true);
    chat->Emotions = page;

    Engine::GameObject* sentences = Rect("Sentences", root->GetTransform(), {380, 150}, {0, -170});
    sentences->SetActive(false);
    StackRows(sentences);
    auto* list = sentences->AddComponent<InGame::PresetSentencePanel>();
    list->Content = sentences->GetTransform();
    list->BasePresetSentenceItem = Engine::Prefab("SentenceRow", BuildSentenceRow);
    sentences->SetActive(true);
    chat->PresetSentencePanel = list;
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
    Engine::GameObject* text = Rect("Text", object->GetTransform(), {90, 80});
    auto* layout = text->AddComponent<Engine::Gui::LayoutElement>();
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
