#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventHandlers.h"
#include "platform/gui/Sprite.h"
#include "webservice/chat/ChatRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}

namespace Com::Ombrix::View::InGame {

enum class SwipeDirection { Up, Down, Left, Right };

// The least swipe area the table chat needs: a drag over it, once released, reports the direction
// it mostly went, when it went at least MIN_DISTANCE pixels.
class ChatSwipeArea : public Engine::Behaviour,
                      public Engine::Gui::IBeginDragHandler,
                      public Engine::Gui::IDragHandler,
                      public Engine::Gui::IEndDragHandler {
public:
    static constexpr float MIN_DISTANCE = 50.0f;

    Base::Event<SwipeDirection> OnSwipeHandler;

    void OnBeginDrag(Engine::Gui::PointerEventData& eventData) override {}
    void OnDrag(Engine::Gui::PointerEventData& eventData) override {}
    void OnEndDrag(Engine::Gui::PointerEventData& eventData) override;
};

class PresetSentenceItem;

// The list of the sentences the web service prepared, made once when the panel is created.
class PresetSentencePanel : public BaseView {
public:
    Base::Event<PresetSentenceItem*> OnSelectPresetSentenceHandler;
    // Scene data: the row template and where rows go.
    Engine::Prefab BasePresetSentenceItem;
    Engine::Ref<Engine::Transform> Content;

    void UpdateSentences();
    void InitChatItem();
    void OnSelectHandler(PresetSentenceItem* item) { OnSelectPresetSentenceHandler.Raise(this, item); }
    const std::vector<WebService::Chat::Sentence>& Sentences() const { return _listSentence; }

protected:
    void Awake() override { Init(); }
    void OnInit() override;

private:
    std::vector<WebService::Chat::Sentence> _listSentence;
};

// One sentence row; its text is shown as the server wrote it.
class PresetSentenceItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> RichMessage;
    Engine::Ref<EnhancedButton> SelectButton;
    int Id = 0;

    const std::string& Content() const { return _content; }
    void UpdateItem(int id, const std::string& content, std::function<void(PresetSentenceItem*)> onSelectHandler);

protected:
    void Start() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    std::function<void(PresetSentenceItem*)> _onSelectHandler;
    std::string _content;
};

// One row of the emoticon grid: a button and a picture per column.
class InGameChatEmotionItem : public BaseView {
public:
    std::vector<Engine::Ref<EnhancedButton>> EmotionButtons;
    std::vector<Engine::Ref<Engine::Gui::Image>> EmotionImages;
    int Index = 0;

    // An empty code leaves its column without a picture; a tap on it reports the empty code.
    void UpdateData(const std::vector<std::string>& emotions, const std::vector<Engine::Gui::SpritePtr>& images,
                    std::function<void(const std::string&)> selectEmotionHandler);

protected:
    void Start() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    std::vector<std::string> _emotionDatas;
    std::function<void(const std::string&)> _selectEmotionHandler;
};

// The emoticon page: the codes cut into rows of as many columns as the row template has buttons.
// Its rows are laid out once, without recycling: the page holds at most a handful.
class InGameChatEmotionPanel : public BaseView {
public:
    struct DataGroup {
        std::vector<std::string> Emotions;
        std::vector<Engine::Gui::SpritePtr> Sprites;
    };

    // Scene data.
    Engine::Prefab BaseInGameChatEmotionItem;
    Engine::Ref<Engine::Transform> Content;
    std::vector<std::string> EmotionNames;
    std::vector<Engine::Gui::SpritePtr> EmotionSprites;

    std::function<void(const std::string&)> SelectEmotionHandler;

    const std::vector<DataGroup>& Rows() const { return _emotionDatas; }

protected:
    void Start() override { Init(); }
    void OnInit() override;

private:
    std::vector<DataGroup> _emotionDatas;
    int _numberColum = 3;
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
    Engine::Ref<ChatSwipeArea> SwipeEvent;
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
    void OnSwipe(const void* sender, const SwipeDirection& direction);
    void OnClickClose(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void OnSelectEmoticon(const std::string& code);
    void OnSelectPresetSentence(const void* sender, PresetSentenceItem* const& item);
    void SetShowed(bool showed);

    bool _showed = false;
    static inline Engine::Ref<InGameChat> _instance;
};

} // namespace Com::Ombrix::View::InGame
