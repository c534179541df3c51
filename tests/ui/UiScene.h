#pragma once

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/timer/TimerManager.h"
#include "tests/platform/gui/GuiScene.h"
#include "tests/support/ui/UiDriver.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// The GUI scene with what views lean on: the timer manager that runs the switcher's routine and
// the popups' timers, a UI driver, and a language manager whose texts a test sets.
class UiScene : public GuiScene {
protected:
    UiScene() {
        Engine::GameObject* timers = Engine::GameObject::Create("TimerManager");
        timers->AddComponent<Com::Ombrix::Helper::TimerManager>();
        Engine::Object::DontDestroyOnLoad(timers);
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(language);
    }
    ~UiScene() override { Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr); }

    void Translate(const std::vector<Com::Ombrix::Language::TranslationElement>& texts) { language->Parse(texts); }
    // Steps the loop in frames of 1/60 s for that many seconds of game time.
    void Run(double seconds) { loop.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    std::shared_ptr<Com::Ombrix::Language::LanguageManager> language =
        std::make_shared<Com::Ombrix::Language::LanguageManager>("en_US");
    UiDriver ui{loop};
};

} // namespace Testing
