#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/realtime/ParamObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::ServerOffline {

struct OfflineResponseArgs {
    std::string cmd;
    Platform::Realtime::ParamObjectPtr data;
};

// Keys of a seat's join object.
struct PlayerInformationMessage {
    static constexpr const char* POSITION = "p";
    static constexpr const char* NPC_NAME = "n";
    static constexpr const char* NPC_NEW_AVATAR = "na";
};

// A local stand-in for the game server: takes the client's take-action objects and answers through
// ResponseHandler exactly as the network would deliver them.
class BaseServerOffline : public Engine::Behaviour {
public:
    // The loaded scene's offline server; reads as nothing once that scene is gone.
    static Engine::Ref<BaseServerOffline> Instance;

    Base::Event<OfflineResponseArgs> ResponseHandler;

    // Scene data: the display name of each seat (entry 0 is replaced at wake-up).
    void SetPlayerNames(std::vector<std::string> names) { _playerNames = std::move(names); }
    const std::string& GetMyName() const;
    // Scene data: the avatar picture of each seat, and the one for any other id.
    void SetTextures(std::vector<std::shared_ptr<Engine::Texture>> textures, std::shared_ptr<Engine::Texture> defaultTexture) {
        _textures = std::move(textures);
        _defaultTexture = std::move(defaultTexture);
    }
    std::shared_ptr<Engine::Texture> GetAvatar(int id) const;

    virtual void OnResponse(const std::string& cmd, Platform::Realtime::ParamObjectPtr data);
    virtual Platform::Realtime::ParamObjectPtr GetNPCData(int id, std::optional<std::string> name) const;
    virtual void TakeResponse(Platform::Realtime::ParamObjectPtr data) {}

protected:
    void Awake() override;

    std::vector<std::shared_ptr<Engine::Texture>> _textures;
    std::shared_ptr<Engine::Texture> _defaultTexture;
    std::vector<std::string> _playerNames;
};

} // namespace Com::Ombrix::ServerOffline
