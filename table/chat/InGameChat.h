#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"
#include "ui/panel/EnhancedSwipeEvent.h"
#include "ui/scroll/EnhancedScroll.h"
#include "ui/widgets/TabGroup.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"
#include "webservice/chat/ChatRecords.h"

#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class LayoutElement;
class RichTextLabel;
}

namespace Com::Ombrix::View::InGame {

class PresetSentenceItem;

namespace ChatScroll = View::Component::Control::Scroll;

// The list of the sentences the web service prepared, made once when the panel is created.
class PresetSentencePanel : public BaseView {
public:
    Base::Event<PresetSentenceItem*> OnSelectPresetSentenceHandler;
    // Scene data: the row template and where rows go.
    Engine::Prefab BasePresetSentenceItem;
    Engine::Ref<Engine::Transform> Content;
    // The list's scroll area; the rows are few and all made at once, so it only scrolls them.
    Engine::Ref<ChatScroll::EnhancedScroll> Scroll;

    void UpdateSentences();
    void InitChatItem();
    void OnSelectHandler(PresetSentenceItem* item) { OnSelectPresetSentenceHandler.Raise(this, item); }
    // A row made for a recycling list over the sentences.
    ChatScroll::IEnhancedScrollItem* CreateObject(ChatScroll::EnhancedScroll& scroll, ChatScroll::ItemType type);
    const std::vector<WebService::Chat::Sentence>& Sentences() const { return _listSentence; }

protected:
    void Awake() override { Init(); }
    void OnInit() override;

private:
    std::vector<WebService::Chat::Sentence> _listSentence;
};

// One sentence row; its text is shown as the server wrote it.
class PresetSentenceItem : public Engine::Behaviour, public ChatScroll::IEnhancedScrollItem {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> RichMessage;
    Engine::Ref<EnhancedButton> SelectButton;
    int Id = 0;

    const std::string& Content() const { return _content; }
    void UpdateItem(int id, const std::string& content, std::function<void(PresetSentenceItem*)> onSelectHandler);

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return Engine::Behaviour::GetTransform(); }
    void OnDeactive() override {}
    void Dispose() override {}
    ChatScroll::ItemType GetType() const override { return typeid(PresetSentenceItem); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    std::function<void(PresetSentenceItem*)> _onSelectHandler;
    std::string _content;
    int _index = 0;
};

// One row of the emoticon grid: a button and a picture per column.
class InGameChatEmotionItem : public BaseView, public ChatScroll::IEnhancedScrollItem {
public:
    Engine::Ref<Engine::Gui::LayoutElement> LayoutElement;
    std::vector<Engine::Ref<EnhancedButton>> EmotionButtons;
    std::vector<Engine::Ref<Engine::Gui::Image>> EmotionImages;

    // An empty code leaves its column without a picture; a tap on it reports the empty code.
    void UpdateData(const std::vector<std::string>& emotions, const std::vector<Engine::Gui::SpritePtr>& images,
                    std::function<void(const std::string&)> selectEmotionHandler);
    Engine::Vector2 GetSize() const;

    int Index() const override { return _index; }
    void SetIndex(int index) override { _index = index; }
    Engine::Transform* GetTransform() const override { return BaseView::GetTransform(); }
    void OnDeactive() override { _selectEmotionHandler = nullptr; }
    void Dispose() override;
    ChatScroll::ItemType GetType() const override { return typeid(InGameChatEmotionItem); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    std::vector<std::string> _emotionDatas;
    std::function<void(const std::string&)> _selectEmotionHandler;
    int _index = 0;
};

// The emoticon page: the codes cut into rows of as many columns as the row template has buttons,
// shown through a recycling list. A pick is raised to every listener.
class InGameChatEmotionPanel : public View::Component::Tab::TabContent, public ChatScroll::IEnhancedScrollDelegate {
public:
    struct DataGroup {
        std::vector<std::string> Emotions;
        std::vector<Engine::Gui::SpritePtr> Sprites;
    };

    // Scene data.
    Engine::Prefab BaseInGameChatEmotionItem;
    Engine::Ref<Engine::Transform> Content;  // the list's content, where rows go
    std::vector<std::string> EmotionNames;
    std::vector<Engine::Gui::SpritePtr> EmotionSprites;
    Engine::Ref<ChatScroll::EnhancedScroll> ScrollRect;

    // The code picked; empty for a tap on an empty cell.
    Base::Event<std::string> SelectEmotionHandler;

    const std::vector<DataGroup>& Rows() const { return _emotionDatas; }

    ChatScroll::IEnhancedScrollItem* CreateObject(ChatScroll::EnhancedScroll& scroll, ChatScroll::ItemType type) override;
    ChatScroll::ItemType GetType(ChatScroll::EnhancedScroll& scroll, int indexData) override;
    void SetData(ChatScroll::EnhancedScroll& scroll, ChatScroll::IEnhancedScrollItem& item, int indexData) override;
    Engine::Vector2 GetSizeItem(ChatScroll::EnhancedScroll& scroll, int indexData) override;

protected:
    void Start() override { Init(); }
    void OnInit() override;

private:
    void OnSelect(const std::string& code) { SelectEmotionHandler.Raise(this, code); }

    std::vector<DataGroup> _emotionDatas;
    int _numberColum = 3;
    Engine::Vector2 _templateSize{};
};

// The table chat: a panel that slides between its closed and open places and sends an emoticon
// or a preset sentence to the table at once, then closes. It reacts to picks only while open.
class InGameChat : public BaseView {
public:
    static constexpr int LIMIT = 20;
    static constexpr float SLIDE_TIME = 0.3f;

    static InGameChat* Instance() { return _instance.Get(); }

    // Scene data.
    bool HasSwapEvent = true;
    Engine::Ref<Engine::Transform> HidePosition;
    Engine::Ref<Engine::Transform> ShowPosition;
    Engine::Ref<Engine::Transform> Root;
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Ref<EnhancedSwipeEvent> SwipeEvent;
    Engine::Ref<InGame::PresetSentencePanel> PresetSentencePanel;
    Engine::Ref<InGameChatEmotionPanel> Emotions;

    Base::Event<> CloseChatButtonHandler;
    std::function<void()> ChangeStateChatHandler;

    bool Showed() const { return _showed; }
    void Show();
    void Hide(bool force);
    void SetActiveSwipeEvent(bool active);
    void OnChangeStateChat() {
        if (ChangeStateChatHandler) ChangeStateChatHandler();
    }

protected:
    void Awake() override { _instance = this; }
    void Start() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnSwipe(const void* sender, const SwipeEventArgs& args);
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnSelectEmoticon(const void* sender, const std::string& code);
    void OnSelectPresetSentence(const void* sender, PresetSentenceItem* const& item);
    void SetShowed(bool showed);

    bool _showed = false;
    static inline Engine::Ref<InGameChat> _instance;
};

} // namespace Com::Ombrix::View::InGame
