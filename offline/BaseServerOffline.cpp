/*
 * Serves names and avatars by seat id and raises replies to the listeners of ResponseHandler.
 * Waking publishes the object as Instance and writes the translated guest name into entry 0, which
 * GetMyName and GetNPCData read; a name list set later replaces that entry too.
 */
#include "offline/BaseServerOffline.h"

#include "core/language/LanguageManager.h"

namespace Com::Ombrix::ServerOffline {

using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;

Engine::Ref<BaseServerOffline> BaseServerOffline::Instance;

void BaseServerOffline::Awake() {
    Instance = this;
    std::string guest = Language::Translate("OFFLINE_MODE_GUEST");
    if (_playerNames.empty()) _playerNames.push_back(std::move(guest));
    else _playerNames.front() = std::move(guest);
}

const std::string& BaseServerOffline::GetMyName() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    return _playerNames.empty() ? none : _playerNames.front();
}

std::shared_ptr<Engine::Texture> BaseServerOffline::GetAvatar(int id) const {
    const bool inRange = id >= 0 && static_cast<std::size_t>(id) < _textures.size();
    return inRange ? _textures[static_cast<std::size_t>(id)] : _defaultTexture;
}

void BaseServerOffline::OnResponse(const std::string& cmd, ParamObjectPtr data) {
    // Without a listener the reply is dropped, not queued.
    if (ResponseHandler.Empty()) return;
    ResponseHandler.Raise(this, OfflineResponseArgs{cmd, std::move(data)});
}

ParamObjectPtr BaseServerOffline::GetNPCData(int id, std::optional<std::string> name) const {
    auto data = ParamObject::NewInstance();
    // A name passed in wins over the seat's configured one; an empty name counts as none.
    if (!name || name->empty()) {
        // A seat the scene gave no name gets an empty one rather than reading past the list.
        const bool configured = id >= 0 && static_cast<std::size_t>(id) < _playerNames.size();
        name = configured ? _playerNames[static_cast<std::size_t>(id)] : std::string();
    }
    data->PutUtfString(PlayerInformationMessage::NPC_NAME, *name);
    // The position keeps just the low eight bits of the id, so 256 would become 0, while the
    // avatar entry carries the full int.
    data->PutByte(PlayerInformationMessage::POSITION, static_cast<std::uint8_t>(id));
    data->PutInt(PlayerInformationMessage::NPC_NEW_AVATAR, id);
    return data;
}

} // namespace Com::Ombrix::ServerOffline
