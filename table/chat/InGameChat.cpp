/*
 * Runs the in-game chat panel, from which a player sends preset sentences and emoticons. A clicked
 * row calls back to its page, and InGameChat, which listens to the pages' select events, sends the
 * choice and slides the panel away. Show attaches the close and select handlers and Hide detaches
 * them, while the swipe handler is attached once on init because it must work when the panel is
 * hidden. The emoticon page feeds a scroll that asks it for rows, sizes and data; the sentence
 * page makes its rows up front.
 */
#include "table/chat/InGameChat.h"

#include "table/TableModules.h"
#include "ui/core/TweenView.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/sound/SoundManager.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/game/common/BaseGameManager.h"
#include "webservice/chat/ChatManager.h"


namespace Com::Ombrix::View::InGame {

// ---- PresetSentencePanel ----

void PresetSentencePanel::OnInit() {
    BaseView::OnInit();
    // The list must be filled before the rows are made from it.
    UpdateSentences();
    InitChatItem();
}

void PresetSentencePanel::UpdateSentences() {
    // Cleared first, so without a chat service the page is empty and does not keep old sentences.
    _listSentence.clear();
    if (const auto chat = WSModule<WebService::Chat::ChatManager>()) _listSentence = chat->Sentences();
}

// Adds a row for each sentence and leaves existing rows in place, so a second run would show the
// sentences twice.
void PresetSentencePanel::InitChatItem() {
    if (!BasePresetSentenceItem.IsValid()) return;
    // The rows keep this reference in their callbacks and test it before use, in case the panel is
    // destroyed before a click.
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

// Hands the scroll a bare row without text or callback. The result is null if the copy fails or
// the template has no PresetSentenceItem.
ChatScroll::IEnhancedScrollItem* PresetSentencePanel::CreateObject(ChatScroll::EnhancedScroll&, ChatScroll::ItemType) {
    Engine::GameObject* row = Engine::Object::Instantiate(BasePresetSentenceItem, Content.Get());
    if (!row) return nullptr;
    row->GetTransform()->SetLocalScale({1, 1, 1});
    return row->GetComponent<PresetSentenceItem>();
}

// ---- PresetSentenceItem ----

void PresetSentenceItem::Start() {
    if (SelectButton) SelectButton->ClickHandler.Add(this, &PresetSentenceItem::OnClick);
}

void PresetSentenceItem::OnDestroy() {
    // Must name the same object and method as the Add in Start, or the button would keep a handler
    // to a destroyed item.
    if (SelectButton) SelectButton->ClickHandler.Remove(this, &PresetSentenceItem::OnClick);
}

// The Id is what InGameChat sends when the sentence is picked, not the text. A repeated call
// replaces the earlier data and callback.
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

void InGameChatEmotionItem::OnDestroy() {
    BaseView::OnDestroy();
    for (const auto& button : EmotionButtons)
        if (button) button->ClickHandler.Remove(this, &InGameChatEmotionItem::OnClick);
}

// Columns are matched by index across names, pictures and images. With four images and two names,
// the last two images are switched off, and a later call with more names switches them on again.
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
        // A name without a picture still counts as filled and gets a null sprite.
        if (!empty) image->SetSprite(i < images.size() ? images[i] : nullptr);
    }
}

// Without a layout element the size is zero by zero.
Engine::Vector2 InGameChatEmotionItem::GetSize() const {
    const Engine::Gui::LayoutElement* element = LayoutElement.Get();
    return element ? Engine::Vector2{element->PreferredWidth(), element->PreferredHeight()} : Engine::Vector2{};
}

void InGameChatEmotionItem::Dispose() {
    // The object may live on until the engine carries out the destruction; with the handler gone,
    // a click in that time does nothing.
    _selectEmotionHandler = nullptr;
    Engine::Object::Destroy(GetGameObject());
}

// Finds the clicked button by comparing addresses; its index picks the name. The name passed on is
// a temporary copy, because the conditional mixes a list entry with a new string, so it survives
// the row's data being replaced during the call.
void InGameChatEmotionItem::OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs&) {
    for (std::size_t i = 0; i < EmotionButtons.size(); ++i) {
        if (EmotionButtons[i].Get() != sender) continue;
        // The handler may close the page, which drops it: the call runs on a copy.
        if (const auto handler = _selectEmotionHandler)
            handler(i < _emotionDatas.size() ? _emotionDatas[i] : std::string());
        // Leaves at once, since the row may be gone after the handler and the loop would read its
        // members again.
        return;
    }
}

// ---- InGameChatEmotionPanel ----

void InGameChatEmotionPanel::OnInit() {
    TabContent::OnInit();
    // The scroll must know its data source before SetSizeData gives it a row count below.
    if (ScrollRect) ScrollRect->Init(this);
    // The template's own row tells how many columns a row has and how big it is.
    if (Engine::GameObject* probe = Engine::Object::Instantiate(BaseInGameChatEmotionItem, GetTransform())) {
        if (const auto* row = probe->GetComponent<InGameChatEmotionItem>()) {
            // A template without buttons leaves the column count as it was; a count of zero would
            // keep the loop below from advancing.
            if (!row->EmotionButtons.empty()) _numberColum = static_cast<int>(row->EmotionButtons.size());
            _templateSize = row->GetSize();
        }
        // Removed at once and not at the end of the frame, so the probe does not show up on the
        // page.
        Engine::Object::DestroyImmediate(probe);
    }
    const std::size_t columns = static_cast<std::size_t>(_numberColum);
    _emotionDatas.clear();
    // Cuts the flat name list into rows. Ten names in four columns start rows at 0, 4 and 8; the
    // third holds names 8 and 9 and two empty strings, so the rows are equally long. No names give
    // no rows.
    for (std::size_t at = 0; at < EmotionNames.size(); at += columns) {
        DataGroup row;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t i = at + c;
            row.Emotions.push_back(i < EmotionNames.size() ? EmotionNames[i] : std::string());
            row.Sprites.push_back(i < EmotionSprites.size() ? EmotionSprites[i] : nullptr);
        }
        _emotionDatas.push_back(std::move(row));
    }
    // Comes last, because the scroll's questions about size and content are answered from the rows
    // and the template size worked out above.
    if (ScrollRect) ScrollRect->SetSizeData(static_cast<int>(_emotionDatas.size()));
}

ChatScroll::IEnhancedScrollItem* InGameChatEmotionPanel::CreateObject(ChatScroll::EnhancedScroll&, ChatScroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(BaseInGameChatEmotionItem, Content.Get());
    if (!object) return nullptr;
    object->GetTransform()->SetLocalScale({1, 1, 1});
    return object->GetComponent<InGameChatEmotionItem>();
}

// One type for all indices, so a row made for one index can serve another.
ChatScroll::ItemType InGameChatEmotionPanel::GetType(ChatScroll::EnhancedScroll&, int) {
    return typeid(InGameChatEmotionItem);
}

void InGameChatEmotionPanel::SetData(ChatScroll::EnhancedScroll&, ChatScroll::IEnhancedScrollItem& item, int indexData) {
    auto* row = dynamic_cast<InGameChatEmotionItem*>(&item);
    // A foreign item or an index outside the rows is left untouched.
    if (!row || indexData < 0 || indexData >= static_cast<int>(_emotionDatas.size())) return;
    // The name follows the index, since a reused row may have carried another one.
    row->GetGameObject()->SetName("Row" + std::to_string(indexData));
    const DataGroup& data = _emotionDatas[static_cast<std::size_t>(indexData)];
    // The row's callback can outlast the panel, so it holds a reference that it tests first.
    Engine::Ref<InGameChatEmotionPanel> self = this;
    row->UpdateData(data.Emotions, data.Sprites, [self](const std::string& code) {
        if (self) self->OnSelect(code);
    });
}

Engine::Vector2 InGameChatEmotionPanel::GetSizeItem(ChatScroll::EnhancedScroll&, int) { return _templateSize; }

// ---- InGameChat ----

void InGameChat::Start() {
    Init();
    Hide(true);
}

void InGameChat::OnDestroy() {
    BaseView::OnDestroy();
    // Another chat panel may hold the shared instance by now; it is cleared only if it is this
    // one.
    if (_instance.Get() == this) _instance = nullptr;
}

void InGameChat::OnInit() {
    BaseView::OnInit();
    if (HasSwapEvent) {
        const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
        // An offline game leaves before the swipe handler is attached, so a swipe cannot open the
        // chat there.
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
    // The state changes before the callback, so a listener that asks for it gets the new value.
    _showed = showed;
    if (ChangeStateChatHandler) ChangeStateChatHandler();
}

// Switches the panel on before it slides, and reports it as shown when the slide starts, not when
// it ends. Without a ShowPosition it appears where it stands; without a Root the shown state does
// not change.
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
    // The handlers come off before the slide, so a click on the departing panel cannot send a
    // second message.
    RemoveEvent();
    if (Engine::Transform* root = Root.Get()) {
        // The panel may be destroyed while the slide runs, so its completion callback holds a
        // reference and tests it.
        Engine::Ref<Engine::GameObject> object = root->GetGameObject();
        if (HidePosition) {
            // Forcing gives the slide a time of zero. The object is switched off when the slide
            // completes, so that the way down stays visible.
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
    // Raised on each hide, including the one at start-up, so listeners must accept it without an
    // earlier Show.
    CloseChatButtonHandler.Raise(this);
}

void InGameChat::SetActiveSwipeEvent(bool active) {
    // With HasSwapEvent off the call is ignored, so other code cannot switch on a swipe area that
    // has no handler.
    if (HasSwapEvent && SwipeEvent) SwipeEvent->GetGameObject()->SetActive(active);
}

void InGameChat::OnAddEvent() {
    BaseView::OnAddEvent();
    if (CloseButton) CloseButton->ClickHandler.Add(this, &InGameChat::OnClickClose);
    if (Emotions) Emotions->SelectEmotionHandler.Add(this, &InGameChat::OnSelectEmoticon);
    if (PresetSentencePanel) PresetSentencePanel->OnSelectPresetSentenceHandler.Add(this, &InGameChat::OnSelectPresetSentence);
}

// Mirrors OnAddEvent: a handler added there must be removed here, or it would pile up with each
// opening.
void InGameChat::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (CloseButton) CloseButton->ClickHandler.Remove(this, &InGameChat::OnClickClose);
    if (Emotions) Emotions->SelectEmotionHandler.Remove(this, &InGameChat::OnSelectEmoticon);
    if (PresetSentencePanel)
        PresetSentencePanel->OnSelectPresetSentenceHandler.Remove(this, &InGameChat::OnSelectPresetSentence);
}

void InGameChat::OnSwipe(const void*, const SwipeEventArgs& args) {
    // Other directions are ignored.
    if (args.Direction == DirectionSwipe::up) Show();
    else if (args.Direction == DirectionSwipe::down) Hide(false);
}

void InGameChat::OnClickClose(const void*, const EnhancedButton::PointerEventDataEventArgs&) { Hide(false); }

void InGameChat::OnSelectEmoticon(const void*, const std::string& code) {
    // The sound's name is derived from the code: "emo12" plays "i12". The message below still
    // carries the code as it came.
    if (auto* sound = Core::GlobalManager::soundManager()) sound->PlayEmojiFx(Base::ReplaceAll(code, "emo", "i"));
    Helper::AnalyticsHelper::Instance().TrackChatInGameSelectEmoticon();
    if (const auto chat = Module<Smartfox::Chat::ChatManager>()) chat->SendInGameMessage(code);
    // The panel closes even if there was no chat module to send through.
    Hide(false);
}

void InGameChat::OnSelectPresetSentence(const void*, PresetSentenceItem* const& item) {
    Helper::AnalyticsHelper::Instance().TrackChatInGameSelectMessage();
    // Without an item nothing is sent, but the panel still closes.
    if (item)
        if (const auto chat = Module<Smartfox::Chat::ChatManager>()) chat->SendInGameMessage(item->Id);
    Hide(false);
}

} // namespace Com::Ombrix::View::InGame
