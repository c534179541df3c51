#pragma once

#include "platform/engine/FrameRecorder.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/gui/ImmediateGui.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace Com::Ombrix::Debug {

// The test-mode overlay: a frame-rate counter and the last captured log lines, drawn over every
// screen while enabled. It lives on its own persistent object, made (disabled) on first use, and
// keeps capturing while disabled. While enabled it has frames measured, and shows the last frame's
// time and the worst frame of the last few seconds.
class HFPS : public Engine::Gui::ImmediateGuiBehaviour {
public:
    static constexpr std::size_t MaxLines = 50;
    static constexpr std::size_t MaxShownCharacters = 2000;
    static constexpr double WorstFrameSeconds = 5;
    static constexpr std::size_t MaxSectionCharacters = 40;

    static HFPS* Instance();
    // Whether the overlay's object exists yet, so that readers of the test-mode flag need not make it.
    static bool Created() { return static_cast<bool>(_instance); }
    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Newest first; nothing while capture is paused.
    static void Log(std::string_view text);

    const std::deque<std::string>& ListStrings() const { return _listStrings; }
    float Fps() const { return _fps; }
    // "Frame 1.20 ms, worst 5 s 8.40 ms (reply user/login)"; empty before a frame was measured.
    static std::string FrameText(const Engine::FrameRecorder& recorder, bool withSection = true);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGui() override;

private:
    void Initialize();
    void DrawDebugButtons();
    void DrawLog();
    void DrawFps();
    void DrawFrameTime();
    void Insert(std::string line);

    static inline Engine::Ref<HFPS> _instance;

    float _deltaTime = 0;
    float _fps = 0;
    std::deque<std::string> _listStrings;
    Engine::Vector2 _scrollPosition{};
    bool _isShowDebug = false;
    Engine::Gui::GuiStyle _styleText;
    Engine::Gui::GuiStyle _styleButton;
    int _width = 0;
    int _height = 0;
    Engine::Gui::Rect _rectDebugBox{};
    Engine::Gui::Rect _rectDebugScrollBox{};
    float _panelButtonX = 0;  // where the frame time must end, as drawn this pass
    bool _initialized = false;
    int _textHeight = 0;
    bool _isPause = false;
};

} // namespace Com::Ombrix::Debug
