/*
 * Exercises scene switching with made-up scenes, a scripted cover animation and a table screen
 * whose readiness each test can delay or withhold. The fixture turns scene loads, readiness and
 * the switcher's start and complete events into one ordered list of strings, and the tests compare
 * that list as a whole, so a missing, extra or misplaced step fails. A test sets `readyAfter`,
 * calls `Load`, then runs frames until the cover object goes inactive, which marks the end of a
 * switch. The log pointer and `readyAfter` are shared by the whole namespace, so the constructor
 * sets both again for each test.
 */
#include "ui/core/LoadScene.h"

#include "screens/lobby/DornvaleIntro.h"
#include "table/scene/BaseInGame.h"

#include "core/sound/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SceneManager.h"
#include "tests/ui/RealtimeFacade.h"
#include "tests/ui/UiScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::View::LoadScene;
using Com::Ombrix::View::SceneId;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Points at the running fixture's `log`. It lives outside the fixture because `TestTable` and the
// lambdas without captures have no fixture pointer to write through.
std::vector<std::string>* events = nullptr;

void Record(const std::string& event) {
    if (events) events->push_back(event);
}

// A table screen that reports ready after `readyAfter` frames, or never when negative.
int readyAfter = 0;

class TestTable : public Com::Ombrix::View::BaseInGame {
protected:
    void Update() override {
        // With `readyAfter` 3 the counter reads 0, 1 and 2 in the first three updates, and the
        // fourth reports ready. The check on `Ready` comes first, so "ready" is recorded once per
        // table.
        if (Ready || readyAfter < 0 || _frames++ < readyAfter) return;
        Ready = true;
        Record("ready");
    }

private:
    int _frames = 0;
};

class LoadSceneTest : public Testing::UiScene {
protected:
    LoadSceneTest() {
        events = &log;
        readyAfter = 0;
        // These scenes create no objects, so a switch to home finds no view that could report
        // ready and has to run into the time-out.
        for (const char* name : {"Empty", "SD_Home", "HD_Home"})
            Engine::SceneManager::Register(name, [] {});
        for (const char* name : {"SD_InGame", "HD_InGame"})
            Engine::SceneManager::Register(name,
                                           [] { Engine::GameObject::Create("Table")->AddComponent<TestTable>(); });
        // `SceneLoaded` and `LogMessageReceived` are static and outlive the fixture, so their
        // tokens are kept and the destructor removes both handlers.
        loadedToken = Engine::SceneManager::SceneLoaded.Add(
            [](const void*, const Engine::SceneLoadedArgs& args) { Record("loaded " + args.scene.Name()); });
        logToken = Engine::Application::LogMessageReceived.Add(
            [this](const void*, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });

        Engine::GameObject* persistent = Engine::GameObject::Create("Persistent");
        // Scene loads replace what the old scene held; the sound manager has to survive them for
        // the music checks at the end of a switch.
        Engine::Object::DontDestroyOnLoad(persistent);
        sound = MakeSound(persistent);

        Engine::GameObject* cover = Engine::GameObject::Create("LoadScene");
        // The object stays inactive until `_animator` is set, so the switcher already has its
        // animator when it wakes.
        cover->SetActive(false);
        switcher = cover->AddComponent<LoadScene>();
        animator = cover->AddComponent<Engine::Animator>();
        animator->SetController(CoverAnimation());
        switcher->_animator = animator;
        cover->SetActive(true);
        startToken = switcher->StartLoadSceneHandler.Add(
            [](const void*, const int& id) { Record("start " + std::to_string(id)); });
        completeToken = switcher->CompleteLoadSceneHandler.Add([this](const void*, const int& id) {
            // The suffixes expose a wrong order: a bare "complete 2" shows that loading had ended
            // and dispatch had resumed before the event was raised.
            Record("complete " + std::to_string(id) + (switcher->IsLoadindScene() ? " loading" : "") +
                   (Paused() ? " paused" : ""));
        });
    }
    ~LoadSceneTest() override {
        Engine::SceneManager::SceneLoaded.Remove(loadedToken);
        Engine::Application::LogMessageReceived.Remove(logToken);
        Engine::Loop::Reset();
        // Cleared last: whatever `Reset` sets off may still call `Record`, and `log` is alive
        // until the destructor's body has finished.
        events = nullptr;
    }

    // The clips are set before the manager wakes, as a scene sets them.
    static Com::Ombrix::Sound::SoundManager* MakeSound(Engine::GameObject* on) {
        // `SetActive(false)` before `AddComponent` holds back the manager's wake-up until both
        // clips are in place.
        on->SetActive(false);
        auto* made = on->AddComponent<Com::Ombrix::Sound::SoundManager>();
        made->Background = std::make_shared<Engine::AudioClip>("lobby", 60);
        made->MusicIngame = std::make_shared<Engine::AudioClip>("table", 60);
        on->SetActive(true);
        return made;
    }

    // The cover opens while "Open" is set and rests in "Stop" otherwise.
    static std::shared_ptr<const Engine::AnimatorController> CoverAnimation() {
        auto made = std::make_shared<Engine::AnimatorController>();
        made->parameters = {{"Open", Engine::AnimatorControllerParameterType::Bool}};
        made->states = {{"Stop", nullptr}, {"Opened", nullptr}};
        made->transitions = {
            {"Stop", "Opened", {{Engine::AnimatorConditionMode::If, "Open"}}},
            {"Opened", "Stop", {{Engine::AnimatorConditionMode::IfNot, "Open"}}},
        };
        return made;
    }

    // The cover object is active exactly while a switch runs, so its own active flag serves as the
    // end signal in all these tests.
    bool Switching() const { return switcher->GetGameObject()->ActiveSelf(); }
    bool Paused() const { return realtime.sfManager->IsPause(); }
    // The limit of 1800 frames is 30 s at 60 frames a second, well beyond the 10 s time-out. A
    // failed `ASSERT_TRUE` leaves only this helper; the calling test goes on.
    void RunSwitch() { ASSERT_TRUE(loop.RunUntil([this] { return !Switching(); }, 60 * 30)); }

    Testing::RealtimeFacade realtime;
    std::vector<std::string> log;
    std::vector<std::string> logged;
    Com::Ombrix::Sound::SoundManager* sound = nullptr;
    LoadScene* switcher = nullptr;
    Engine::Animator* animator = nullptr;
    Base::EventToken loadedToken, logToken, startToken, completeToken;
};

TEST_F(LoadSceneTest, ASwitchGoesThroughTheEmptySceneAndEndsWithTheEventAndTheMusic) {
    EXPECT_TRUE(switcher->OnHomeScreen());
    EXPECT_FALSE(Switching());
    readyAfter = 3;
    switcher->Load(false, SceneId::Game);
    EXPECT_FALSE(switcher->OnHomeScreen());
    EXPECT_TRUE(switcher->IsLoadindScene());
    RunSwitch();
    EXPECT_THAT(log, ElementsAre("start 2", "loaded Empty", "loaded SD_InGame", "ready", "complete 2"));
    EXPECT_FALSE(switcher->IsLoadindScene());
    EXPECT_TRUE(sound->IsAudioSourcePlaying("IngameMusic"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Stop"));

    log.clear();
    switcher->Load(false, SceneId::Home);
    RunSwitch();
    EXPECT_THAT(log, ElementsAre("start 1", "loaded Empty", "loaded SD_Home", "complete 1"))
        << "without a lobby view the switch waits out the time-out";
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Background"));
}

TEST_F(LoadSceneTest, DispatchStaysPausedUntilTheTableIsReadyAndTheCoverHasClosed) {
    readyAfter = 30;
    switcher->Load(false, SceneId::Game);
    EXPECT_TRUE(Paused());
    bool resumedEarly = false;
    ASSERT_TRUE(loop.RunUntil(
        [this, &resumedEarly] {
            // Checked on every pass and gathered with `|=`, so a single frame with dispatch
            // running under an active cover is enough to fail the test, even if it pauses again
            // later.
            resumedEarly |= !Paused() && Switching();
            return !Switching();
        },
        600));
    EXPECT_FALSE(resumedEarly);
    EXPECT_FALSE(Paused());
    EXPECT_THAT(log, ElementsAre("start 2", "loaded Empty", "loaded SD_InGame", "ready", "complete 2"));
}

TEST_F(LoadSceneTest, ATabletLoadsTheHdScenesAndARequestForTheCurrentTargetIsIgnored) {
    // The tablet flag alone does not make it a new target: home is already shown, so nothing
    // starts and no event is logged.
    switcher->Load(true, SceneId::Home);
    EXPECT_FALSE(Switching()) << "the home scene is shown";
    switcher->Load(true, SceneId::Game);
    switcher->Load(true, SceneId::Game);
    // No scene has the id 7, for which `GetSceneName` gives an empty name. The request must leave
    // the running switch to the table untouched.
    switcher->Load(true, 7);
    RunSwitch();
    EXPECT_THAT(log, ElementsAre("start 2", "loaded Empty", "loaded HD_InGame", "ready", "complete 2"));
    EXPECT_EQ(LoadScene::GetSceneName(false, 7), "");
}

TEST_F(LoadSceneTest, ATableThatNeverReportsReadyEndsTheSwitchAfterTheTimeOut) {
    readyAfter = -1;
    switcher->Load(false, SceneId::Game);
    // 300 frames are 5 s at 60 a second, half the time-out, so the switch must still be waiting
    // with dispatch paused.
    loop.RunFrames(60 * 5);
    EXPECT_TRUE(Switching());
    EXPECT_TRUE(switcher->IsLoadindScene());
    EXPECT_TRUE(Paused());
    RunSwitch();
    EXPECT_FALSE(Paused());
    EXPECT_THAT(log, ElementsAre("start 2", "loaded Empty", "loaded SD_InGame", "complete 2"));
    EXPECT_THAT(logged, Contains(HasSubstr("SD_InGame did not report ready within 10 s")));
    EXPECT_FALSE(switcher->IsLoadindScene());
}

TEST_F(LoadSceneTest, ALoadDuringASwitchRetargetsItInsteadOfStartingASecond) {
    switcher->Load(false, SceneId::Game);
    loop.RunFrames(5);
    Com::Ombrix::Dornvale::View::Intro::DornvaleIntro* lobby = nullptr;
    // Registering the name again replaces the empty home scene with one that has a lobby view, so
    // this switch can end by readiness. The loader writes to a local variable and so may run only
    // during this test; the next fixture registers the name afresh.
    Engine::SceneManager::Register("SD_Home", [&lobby] {
        lobby = Engine::GameObject::Create("Lobby")->AddComponent<Com::Ombrix::Dornvale::View::Intro::DornvaleIntro>();
    });
    switcher->Load(false, SceneId::Home);
    RunSwitch();
    // One start for two `Load` calls: the start event carries the first target, the complete event
    // the final one, and the table scene is never loaded.
    EXPECT_THAT(log, ElementsAre("start 2", "loaded Empty", "loaded SD_Home", "complete 1"));
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->Ready);
    EXPECT_TRUE(switcher->OnHomeScreen());
    EXPECT_FALSE(switcher->IsLoadindScene());
}

TEST_F(LoadSceneTest, ALoadAfterTheTargetSceneLoadedGoesOnToTheNewTargetBeforeResuming) {
    readyAfter = 30;
    switcher->Load(false, SceneId::Game);
    // Stops between the table's load and its readiness, which `readyAfter` holds back for 30
    // updates.
    ASSERT_TRUE(loop.RunUntil([this] { return std::count(log.begin(), log.end(), "loaded SD_InGame") == 1; }, 600));
    switcher->Load(false, SceneId::Home);
    RunSwitch();
    // "ready" before the second "loaded Empty" shows that the switcher lets the loaded table
    // finish before it leaves for the new target. There is still one start and one complete event
    // for both legs.
    EXPECT_THAT(log, ElementsAre("start 2", "loaded Empty", "loaded SD_InGame", "ready", "loaded Empty",
                                 "loaded SD_Home", "complete 1"));
    EXPECT_FALSE(switcher->IsLoadindScene());
}

} // namespace
