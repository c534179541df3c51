#include "table/chat/InGameChat.h"

#include "table/TableModules.h"
#include "ui/core/TweenView.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/sound/SoundManager.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/game/common/BaseGameManager.h"
#include "webservice/chat/ChatManager.h"

#include <algorithm>
#include <cmath>

namespace Com::Ombrix::View::InGame {

// ---- ChatSwipeArea ----

void ChatSwipeArea::OnEndDrag(Engine::Gui::PointerEventData& eventData) {
    const Engine::Vector2 moved = eventData.position - eventData.pressPosition;
    if (std::max(std::abs(moved.x), std::abs(moved.y)) < MIN_DISTANCE) return;
    SwipeDirection direction;
    if (std::abs(moved.y) >= std::abs(moved.x)) direction = moved.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    else direction = moved.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    OnSwipeHandler.Raise(this, direction);
}

// ---- PresetSentencePanel ----

void PresetSentencePanel::OnInit() {
    BaseView::OnInit();
    UpdateSentences();
    InitChatItem();
}

void PresetSentencePanel::UpdateSentences() {
    _listSentence.clear();
    if (const auto chat = WSModule<WebService::Chat::ChatManager>()) _listSentence = chat->Sentences();
}

void PresetSentencePanel::InitChatItem() {
    if (!BasePresetSentenceItem.IsValid()) return;
    Engine::Ref<PresetSentencePanel> self = this;
    for (const auto& sentence : _listSentence) {
        Engine::GameObject* row = Engine::Object::Instantiate(BasePresetSentenceItem, Content.Get());
        if (!row) continue;
        row->GetTransform()->SetLocalScale({1, 1, 1});
        row->SetActive(true);
        if (auto* item = row->GetComponent<PresetSentenceItem>())
            item->UpdateItem(sentence.Id, sentence.Content, [self](PresetSentenceItem* picked) {
                if (self) self->OnSelectHandler(picked);
            });
    }
}

// ---- PresetSentenceItem ----

void PresetSentenceItem::Start() {
    if (SelectButton) SelectButton->ClickHandler.Add(this, &PresetSentenceItem::OnClick);
}

void PresetSentenceItem::UpdateItem(int id, const std::string& content,
                                    std::function<void(PresetSentenceItem*)> onSelectHandler) {
    Id = id;
    _onSelectHandler = std::move(onSelectHandler);
    _content = content;
    if (RichMessage) RichMessage->SetText(content);
}

void PresetSentenceItem::OnClick(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_onSelectHandler) _onSelectHandler(this);
}

// ---- InGameChatEmotionItem ----

void InGameChatEmotionItem::Start() {
    for (const auto& button : EmotionButtons)
        if (button) button->ClickHandler.Add(this, &InGameChatEmotionItem::OnClick);
}

void InGameChatEmotionItem::UpdateData(const std::vector<std::string>& emotions,
                                       const std::vector<Engine::Gui::SpritePtr>& images,
                                       std::function<void(const std::string&)> selectEmotionHandler) {
    _emotionDatas = emotions;
    _selectEmotionHandler = std::move(selectEmotionHandler);
    for (std::size_t i = 0; i < EmotionImages.size(); ++i) {
        Engine::Gui::Image* image = EmotionImages[i].Get();
        if (!image) continue;
        const bool empty = i >= emotions.size() || emotions[i].empty();
        image->GetGameObject()->SetActive(!empty);
        if (!empty) image->SetSprite(i < images.size() ? images[i] : nullptr);
    }
}

void InGameChatEmotionItem::OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs&) {
    for (std::size_t i = 0; i < EmotionButtons.size(); ++i) {
        if (EmotionButtons[i].Get() != sender) continue;
        if (_selectEmotionHandler) _selectEmotionHandler(i < _emotionDatas.size() ? _emotionDatas[i] : std::string());
        return;
    }
}

// ---- InGameChatEmotionPanel ----

void InGameChatEmotionPanel::OnInit() {
    BaseView::OnInit();
    if (!BaseInGameChatEmotionItem.IsValid()) return;
    // The template's own row tells how many columns a row has.
    Engine::GameObject* probe = Engine::Object::Instantiate(BaseInGameChatEmotionItem, Content.Get());
    auto* first = probe ? probe->GetComponent<InGameChatEmotionItem>() : nullptr;
    if (first && !first->EmotionButtons.empty()) _numberColum = static_cast<int>(first->EmotionButtons.size());
    const std::size_t columns = static_cast<std::size_t>(_numberColum);
    _emotionDatas.clear();
    for (std::size_t at = 0; at < EmotionNames.size(); at += columns) {
        DataGroup row;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t i = at + c;
            row.Emotions.push_back(i < EmotionNames.size() ? EmotionNames[i] : std::string());
            row.Sprites.push_back(i < EmotionSprites.size() ? EmotionSprites[i] : nullptr);
        }
        _emotionDatas.push_back(std::move(row));
    }
    Engine::Ref<InGameChatEmotionPanel> self = this;
    const auto pick = [self](const std::string& code) {
        if (self && self->SelectEmotionHandler) self->SelectEmotionHandler(code);
    };
    for (std::size_t r = 0; r < _emotionDatas.size(); ++r) {
        Engine::GameObject* object = r == 0 ? probe : Engine::Object::Instantiate(BaseInGameChatEmotionItem, Content.Get());
        auto* item = object ? object->GetComponent<InGameChatEmotionItem>() : nullptr;
        if (!item) continue;
        object->SetName("Row" + std::to_string(r));
        item->Index = static_cast<int>(r);
        item->UpdateData(_emotionDatas[r].Emotions, _emotionDatas[r].Sprites, pick);
    }
    if (_emotionDatas.empty() && probe) Engine::Object::Destroy(probe);
}

// ---- InGameChat ----

void InGameChat::Start() {
    Init();
    Hide(true);
}

void InGameChat::OnDestroy() {
    BaseView::OnDestroy();
    if (_instance.Get() == this) _instance = nullptr;
}

void InGameChat::OnInit() {
    BaseView::OnInit();
    if (HasSwapEvent) {
        const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
        if (game && game->IsOffline) {
            Hide(true);
            return;
        }
        if (SwipeEvent) SwipeEvent->OnSwipeHandler.Add(this, &InGameChat::OnSwipe);
    }
    if (SwipeEvent) SwipeEvent->GetGameObject()->SetActive(HasSwapEvent);
    Hide(true);
}

void InGameChat::SetShowed(bool showed) {
    _showed = showed;
    if (ChangeStateChatHandler) ChangeStateChatHandler();
}

void InGameChat::Show() {
    Helper::AnalyticsHelper::Instance().TrackChatInGameScreenOpen();
    if (Engine::Transform* root = Root.Get()) {
        root->GetGameObject()->SetActive(true);
        if (ShowPosition) TweenView::Move(root, ShowPosition->LocalPosition(), SLIDE_TIME, true)->Start();
        SetShowed(true);
    }
    if (CloseButton) CloseButton->GetGameObject()->SetActive(true);
    AddEvent();
}

void InGameChat::Hide(bool force) {
    Helper::AnalyticsHelper::Instance().TrackInGameScreen();
    RemoveEvent();
    if (Engine::Transform* root = Root.Get()) {
        Engine::Ref<Engine::GameObject> object = root->GetGameObject();
        if (HidePosition) {
            auto slide = TweenView::Move(root, HidePosition->LocalPosition(), force ? 0 : SLIDE_TIME, true);
            slide->SetOnComplete([object](TweenItem&) {
                if (object) object->SetActive(false);
            });
            slide->Start();
        } else {
            object->SetActive(false);
        }
        SetShowed(false);
    }
    if (CloseButton) CloseButton->GetGameObject()->SetActive(false);
    CloseChatButtonHandler.Raise(this);
}

void InGameChat::SetActiveSwipeEvent(bool active) {
    if (HasSwapEvent && SwipeEvent) SwipeEvent->GetGameObject()->SetActive(active);
}

void InGameChat::OnAddEvent() {
    BaseView::OnAddEvent();
    if (CloseButton) CloseButton->ClickHandler.Add(this, &InGameChat::OnClickClose);
    Engine::Ref<InGameChat> self = this;
    if (Emotions)
        Emotions->SelectEmotionHandler = [self](const std::string& code) {
            if (self) self->OnSelectEmoticon(code);
        };
    if (PresetSentencePanel) PresetSentencePanel->OnSelectPresetSentenceHandler.Add(this, &InGameChat::OnSelectPresetSentence);
}

void InGameChat::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &InGameChat::OnClickClose);
    if (Emotions) Emotions->SelectEmotionHandler = nullptr;
    if (PresetSentencePanel)
        PresetSentencePanel->OnSelectPresetSentenceHandler.Remove(this, &InGameChat::OnSelectPresetSentence);
}

void InGameChat::OnSwipe(const void*, const SwipeDirection& direction) {
    if (direction == SwipeDirection::Up) Show();
    else if (direction == SwipeDirection::Down) Hide(false);
}

void InGameChat::OnClickClose(const void*, const EnhancedButton::PointerEventDataEventArgs&) { Hide(false); }

void InGameChat::OnSelectEmoticon(const std::string& code) {
    if (auto* sound = Core::GlobalManager::soundManager()) sound->PlayEmojiFx(Base::ReplaceAll(code, "emo", "i"));
    Helper::AnalyticsHelper::Instance().TrackChatInGameSelectEmoticon();
    if (const auto chat = Module<Smartfox::Chat::ChatManager>()) chat->SendInGameMessage(code);
    Hide(false);
}

void InGameChat::OnSelectPresetSentence(const void*, PresetSentenceItem* const& item) {
    Helper::AnalyticsHelper::Instance().TrackChatInGameSelectMessage();
    if (item)
        if (const auto chat = Module<Smartfox::Chat::ChatManager>()) chat->SendInGameMessage(item->Id);
    Hide(false);
}

} // namespace Com::Ombrix::View::InGame
