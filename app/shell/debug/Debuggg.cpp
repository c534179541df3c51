/*
 * Draws a test button with the immediate GUI and keeps a game variant number in the preferences. A
 * tap looks the realtime module up through the global manager at that moment, and does nothing
 * when the lookup gives null.
 */
#include "app/shell/debug/Debuggg.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Prefs.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "realtime/table/DornvaleTableManager.h"
#include "realtime/table/TableManager.h"

namespace Com::Ombrix::Debug {

namespace {

constexpr const char* VariantKey = "variant";

const char* VariantName(int variant) {
    switch (static_cast<Dornvale::DORNVALE_GAME_VARIANT>(variant)) {
    case Dornvale::DORNVALE_GAME_VARIANT::BASIC: return "BASIC";
    case Dornvale::DORNVALE_GAME_VARIANT::REVOLUTION: return "REVOLUTION";
    case Dornvale::DORNVALE_GAME_VARIANT::EQUALZING: return "EQUALZING";
    }
    // Reached when the number matches no case, which a cast from int allows; the log line then
    // ends after "SetVariant ".
    return "";
}

template <class T>
std::shared_ptr<T> Module() {
    const auto& sfManager = Core::GlobalManager::sfManager();
    // Without a manager the result is null, so callers have a single pointer to test.
    return sfManager ? sfManager->GetModule<T>() : nullptr;
}

} // namespace

void Debuggg::OnGui() {
    using Engine::Gui::ImmediateGui;
    if (ImmediateGui::Button({0, 0, 200, 50}, "Play bot"))
        if (const auto table = Module<Smartfox::Table::TableManager>()) table->PlayWithBot();
}

void Debuggg::_testChat() {
    using Engine::Gui::ImmediateGui;
    // The field returns the edited text, which is stored back so that the next pass draws it.
    _messText = ImmediateGui::TextField({10, 60, 200, 50}, _messText, 25);
    if (ImmediateGui::Button({210, 60, 50, 50}, "Send"))
        if (const auto chat = Module<Smartfox::Chat::ChatManager>()) chat->SendInGameMessage(_messText);
}

void Debuggg::SetVariant(int variant) {
    Engine::Debug::Log(std::string("SetVariant ") + VariantName(variant));
    Engine::Prefs::SetInt(VariantKey, variant);
}

int Debuggg::GetVariant() { return Engine::Prefs::GetInt(VariantKey, 0); }

} // namespace Com::Ombrix::Debug
