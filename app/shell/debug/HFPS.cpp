/*
 * Draws a debug overlay in the immediate GUI: a log panel with its buttons, a smoothed frame rate
 * and the latest frame times. Log lines enter through Log and wait in a bounded list until the
 * panel is open, while Update averages the frame time that DrawFps later inverts. The static
 * functions reach the single overlay through Instance(), which makes it on demand. Within a GUI
 * pass the order matters: Initialize prepares the styles and sizes that the drawing needs, and the
 * buttons are laid out before the frame time, which has to end where they begin.
 */
#include "app/shell/debug/HFPS.h"

#include "core/config/TestHelper.h"
#include "platform/base/Format.h"
#include "platform/base/Rounding.h"
#include "platform/base/Utf16.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace Com::Ombrix::Debug {

namespace {
using Engine::Gui::ImmediateGui;
using Engine::Gui::Rect;

// The overlay follows the test-mode flag at each read and write; a read does not make the overlay,
// since the configuration is read long before any screen exists.
void FollowTestMode(bool isTest, bool written) {
    // A write goes through even with false, and so may make the overlay just to leave it disabled.
    if (written || HFPS::Created()) HFPS::SetEnabled(isTest);
}

// Wherever the overlay is linked in, it follows the flag from the first read on.
[[maybe_unused]] const bool followsTestMode = (Helper::TestHelper::SetModeFollower(&FollowTestMode), true);
} // namespace

HFPS* HFPS::Instance() {
    if (!_instance) {
        Engine::GameObject* holder = Engine::GameObject::Create("Debug mobile");
        Engine::Object::DontDestroyOnLoad(holder);
        HFPS* overlay = holder->AddComponent<HFPS>();
        // The qualified name reaches the base class's setter on this object. The static SetEnabled
        // of this class would call Instance() again while _instance is still unset, and so never
        // end.
        overlay->Engine::Behaviour::SetEnabled(false);
        _instance = overlay;
    }
    return _instance.Get();
}

bool HFPS::Enabled() { return Instance()->Engine::Behaviour::Enabled(); }

void HFPS::SetEnabled(bool enabled) { Instance()->Engine::Behaviour::SetEnabled(enabled); }

void HFPS::Log(std::string_view text) {
    HFPS* overlay = Instance();
    if (!overlay->_isPause) overlay->Insert(std::string(text));
}

void HFPS::Insert(std::string line) {
    _listStrings.push_front(std::move(line));
    // Lines enter one at a time, so dropping one is enough: the 51st pushes out the oldest.
    if (_listStrings.size() > MaxLines) _listStrings.pop_back();
}

void HFPS::OnEnable() {
    ImmediateGuiBehaviour::OnEnable();
    // Paired with the release in OnDisable, so that the recorder has this user only while the
    // overlay is enabled.
    Engine::FrameRecorder::AddUser();
}

void HFPS::OnDisable() {
    Engine::FrameRecorder::RemoveUser();
    ImmediateGuiBehaviour::OnDisable();
}

// Moves the average a tenth of the way to the newest frame: from 0.020 s, a frame of 0.030 s gives
// 0.021 s. Unscaled time keeps the rate independent of the game's time scale.
void HFPS::Update() { _deltaTime += (Engine::Time::UnscaledDeltaTime() - _deltaTime) * 0.1f; }

void HFPS::OnGui() {
    if (!_initialized) Initialize();
    DrawDebugButtons();
    DrawLog();
    DrawFps();
    DrawFrameTime();
}

void HFPS::Initialize() {
    _initialized = true;
    auto background = std::make_shared<Engine::Texture>(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) background->SetPixel(x, y, {0, 0, 0, 0.8f});
    _width = Engine::Screen::Width();
    _height = Engine::Screen::Height();
    _textHeight = _height / 25;

    _styleText = ImmediateGui::LabelStyle();
    _styleText.fontSize = _textHeight;
    _styleText.wordWrap = true;
    _styleText.background = background;
    _styleText.alignment = Engine::Gui::TextAnchor::MiddleLeft;
    _styleText.padding.left = _styleText.padding.right = 10;
    _styleButton = ImmediateGui::ButtonStyle();
    _styleButton.fontSize = _textHeight;

    // The font keeps the old height and the row becomes 10 taller. On a screen 1000 high the font
    // is 40, the row 50, and the scroll box starts at 50 and is 950 high, ending at the bottom
    // edge.
    const int oldHeight = _textHeight;
    _textHeight += 10;
    const auto width = static_cast<float>(_width), height = static_cast<float>(_height);
    _rectDebugBox = {0, static_cast<float>(oldHeight + 20), width - 50, height - static_cast<float>(oldHeight + 10)};
    _rectDebugScrollBox = {0, static_cast<float>(oldHeight + 10), width - 20, height - static_cast<float>(oldHeight + 10)};
}

void HFPS::DrawDebugButtons() {
    const std::string count = _listStrings.empty() ? "(Empty)" : "(" + std::to_string(_listStrings.size()) + ")";
    const std::string label = std::string(_isShowDebug ? "Hide Debug" : "Show Debug") + count;
    const float height = static_cast<float>(_textHeight);
    const float labelWidth = _styleButton.CalcSize(label).x;
    const Rect panelButton{static_cast<float>(_width) / 2 - labelWidth / 2, 0, labelWidth, height};
    // Kept for DrawFrameTime, later in the same pass.
    _panelButtonX = panelButton.x;
    if (ImmediateGui::Button(panelButton, label, _styleButton)) _isShowDebug = !_isShowDebug;

    if (!_isShowDebug || _listStrings.empty()) return;
    const float clearWidth = _styleButton.CalcSize("Clear").x;
    if (ImmediateGui::Button({panelButton.XMax(), 0, clearWidth, height}, "Clear", _styleButton)) {
        _listStrings.clear();
        _isShowDebug = false;
    }
    // Clear may have closed the panel just above; the pause button is then left out of this pass.
    if (!_isShowDebug) return;
    const char* pauseLabel = _isPause ? "Start" : "Stop";
    const float pauseWidth = _styleButton.CalcSize(pauseLabel).x;
    if (ImmediateGui::Button({panelButton.x - pauseWidth, 0, pauseWidth, height}, pauseLabel, _styleButton)) {
        _isPause = !_isPause;
        // Insert rather than Log, because Log would drop the "Stop Tracking Log" line now that
        // _isPause is set.
        Insert(_isPause ? "Stop Tracking Log" : "Start Tracking Log");
    }
}

void HFPS::DrawLog() {
    if (!_isShowDebug || _listStrings.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < _listStrings.size(); ++i)
        text += "  [" + std::to_string(i) + "]: " + _listStrings[i] + "\n";
    // The newest lines come first, so the cut takes the oldest text. The limit counts UTF-16
    // units, not bytes.
    if (Base::Utf16Length(text) > MaxShownCharacters) text = Base::Utf16Substring(text, 0, MaxShownCharacters);

    // Measured anew in each pass, before the scroll view opens, because the height of the content
    // follows the text shown.
    _rectDebugBox.height = _styleText.CalcHeight(text, _rectDebugBox.width);
    _scrollPosition = ImmediateGui::BeginScrollView(_rectDebugScrollBox, _scrollPosition, _rectDebugBox, false, true);
    ImmediateGui::Label(_rectDebugBox, text, _styleText);
    ImmediateGui::EndScrollView();
}

void HFPS::DrawFps() {
    // The average is 0 until the first Update, and the counter then shows 0 instead of dividing by
    // it; 0.020 s gives 50.
    _fps = _deltaTime > 0 ? 1.0f / _deltaTime : 0;
    const std::string label = Base::Format("FPS: {0:00.00}", Base::RoundToEven(_fps, 2));
    const float width = _styleText.CalcSize(label).x;
    const Engine::Color previous = ImmediateGui::Color();
    ImmediateGui::SetColor({1, 0, 0, 1});
    ImmediateGui::Label({static_cast<float>(_width) - width, 0, width, static_cast<float>(_textHeight)}, label, _styleText);
    // The tint is shared by whatever is drawn next, so the previous one is put back.
    ImmediateGui::SetColor(previous);
}


std::string HFPS::FrameText(const Engine::FrameRecorder& recorder, bool withSection) {
    const auto last = recorder.Last();
    if (!last) return {};
    const auto worst = recorder.WorstOfLast(WorstFrameSeconds);
    // Seconds become milliseconds with two decimals: 0.0084 gives "8.40 ms".
    const auto ms = [](double seconds) { return Base::Format("{0:0.00} ms", Base::RoundToEven(seconds * 1000, 2)); };
    std::string text = "Frame " + ms(last->seconds) + ", worst " +
                       Base::Format("{0} s ", static_cast<int>(WorstFrameSeconds)) + ms(worst->seconds);
    if (withSection && !worst->longest.empty()) {
        std::string section = worst->longest;
        // A section of 45 units keeps its first 37, and the three dots bring it to exactly 40.
        if (Base::Utf16Length(section) > MaxSectionCharacters)
            section = Base::Utf16Substring(section, 0, MaxSectionCharacters - 3) + "...";
        text += " (" + section + ")";
    }
    return text;
}

void HFPS::DrawFrameTime() {
    std::string label = FrameText(Engine::FrameRecorder::Main());
    if (label.empty()) return;
    // Left of the panel button, on the top row; the section goes when it does not fit.
    const float room = _panelButtonX;
    if (_styleText.CalcSize(label).x > room) label = FrameText(Engine::FrameRecorder::Main(), false);
    // Even the short text may be too wide; the cap keeps the label from running under the panel
    // button.
    const float width = std::min(_styleText.CalcSize(label).x, room);
    const Engine::Color previous = ImmediateGui::Color();
    ImmediateGui::SetColor({1, 1, 0, 1});
    ImmediateGui::Label({0, 0, width, static_cast<float>(_textHeight)}, label, _styleText);
    ImmediateGui::SetColor(previous);
}

} // namespace Com::Ombrix::Debug
