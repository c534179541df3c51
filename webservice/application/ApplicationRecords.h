#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Com::Ombrix::WebService::Application {

// The player's switches kept on the server, from GET setting. Each is on only when its key holds
// the integer 1.
struct Settings {
    explicit Settings(const nlohmann::json& data);
    bool EnableSound = false;
    bool EnableMusic = false;
};

// The application configuration, from GET app. Every key is optional.
struct AppConfig {
    explicit AppConfig(const nlohmann::json& data);
    // The order of the automatic home-screen popups, as the server writes it; empty when absent.
    std::string PopupOrder;
    // Wins before the rating prompt may show; -1 when absent.
    int RateGame = -1;
    // Seconds between two social-link reminders; -1 when absent (no reminder).
    int BindSuggestTime = -1;
};

struct MusicSettingChangedArgs {
    bool Enable = false;
};

struct SoundSettingChangedArgs {
    bool Enable = false;
};

} // namespace Com::Ombrix::WebService::Application
