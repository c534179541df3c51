#pragma once

#include "webservice/arena/ArenaManager.h"
#include "webservice/core/WSManager.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/Ref.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/arena/ArenaManager.h"

#include <memory>
#include <string>

// What every arena view reaches: the two arena modules, which a product may leave unregistered, so
// each lookup may come back empty.
namespace Com::Ombrix::View::Popup::Arena {

inline std::shared_ptr<WebService::Arena::ArenaManager> RestArena() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::Arena::ArenaManager>() : nullptr;
}

inline std::shared_ptr<Smartfox::Arena::ArenaManager> RealtimeArena() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<Smartfox::Arena::ArenaManager>() : nullptr;
}

inline void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Every `mark` in `text` replaced by `value`.
inline std::string ReplaceMark(std::string text, const std::string& mark, const std::string& value) {
    if (mark.empty()) return text;
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace Com::Ombrix::View::Popup::Arena
