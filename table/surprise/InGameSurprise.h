/*
 * Declares the view that sits between PageSurprise, where an item is picked, and the
 * SendSurpriseItem pictures lying on the seats. The page reports a choice as an item plus a
 * send-to-all flag, and OnClickSend takes the same pair. Pictures are kept in a map by seat, which
 * AddItem, RemoveItem and ClearItems work on. One static reference makes the current view
 * reachable from elsewhere.
 */
#pragma once

#include "table/surprise/PageSurprise.h"
#include "table/surprise/SendSurpriseItem.h"
#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "realtime/game/common/GameMessages.h"
#include "webservice/surprise/Surprise.h"

#include <map>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}
namespace Com::Ombrix::View {
class BasePlayer;
}

namespace Com::Ombrix::View::InGame::Suprise {

// The sheet that buys a surprise item for one seat or for every real player at an online table,
// and shows each item sent at the table flying to its receivers' seats, one item per seat.
class InGameSurprise : public BaseView {
public:
    static constexpr float ShowTime = 0.5f;
    static constexpr float HideTime = 0.3f;

    // Null while no view is registered, so callers have to check the result before using it.
    static InGameSurprise* Instance() { return _instance.Get(); }

    // Scene data.
    Engine::Ref<Engine::Transform> HidePosition;
    Engine::Ref<Engine::Transform> ShowPosition;
    Engine::Ref<Engine::Transform> SendAllPosition;
    Engine::Ref<Engine::GameObject> Background;
    Engine::Ref<EnhancedButton> CloseButton;
    Engine::Prefab BaseSendSurpriseItem;
    Engine::Ref<PageSurprise> BasePageSurprise;

    void Show(int playerId);
    void Hide(bool force);
    virtual BasePlayer* FindPlayerByPlayerId(int userId) const;

    bool IsShowed() const { return _showed; }
    bool IsInit() const { return _isInit; }
    // Starts at -1, which stands for no receiver until a player id is stored.
    int ReceivePlayer() const { return _receivePlayer; }
    // The picture shown on a seat, or null.
    SendSurpriseItem* ItemOn(const BasePlayer* seat) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

    virtual void OnPlayerLeaveHandler(const void* sender, const Smartfox::Game::PlayerEventArgs& args);

private:
    using ClickArgs = EnhancedButton::PointerEventDataEventArgs;
    void LoadItems();
    void OnLoadSurpriseItems(const void* sender, const WebService::Surprise::LoadSurpriseCompleteArgs& args);
    void OnSendSurprise(const void* sender, const WebService::Surprise::SendSurpriseEventArgs& args);
    void OnTableJoin(const void* sender, const Base::EventArgs& args);
    void OnClickClose(const void* sender, const ClickArgs& args);
    // Has the parameters of PageSurprise::SendHandler, so the two must change together.
    void OnClickSend(const WebService::Surprise::Surprise& item, bool sendAll);
    void AddItem(BasePlayer* seat, int itemId, Engine::Vector3 fromPosition);
    void RemoveItem(const BasePlayer* seat);
    void ClearItems();

    static inline Engine::Ref<InGameSurprise> _instance;
    // The key is a plain pointer that does not keep the seat alive, so an entry has to go before
    // its seat does. A map holds one value per key, hence one picture per seat.
    std::map<const BasePlayer*, Engine::Ref<SendSurpriseItem>> _listSendSurprises;
    // Starts true, so IsShowed() answers true on a new view even before Show has been called.
    bool _showed = true;
    bool _isInit = false;
    int _receivePlayer = -1;
    std::vector<Engine::Ref<BasePlayer>> _players;
};

} // namespace Com::Ombrix::View::InGame::Suprise
