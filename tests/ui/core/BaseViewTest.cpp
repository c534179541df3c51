/*
 * Tests the order and number of lifecycle hooks a view receives. A logging view writes each hook,
 * and each logout message from the bus, into a list owned by the fixture. Tests then enable,
 * initialise, disable or destroy the view, or raise a language change, and compare the whole list.
 * Calls made before the list is attached are not recorded, so the moment of attaching matters.
 */
#include "ui/core/BaseView.h"

#include "core/bus/ISubscriber.h"
#include "core/bus/Messenger.h"
#include "tests/ui/UiScene.h"
#include "webservice/auth/AuthMessages.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Core::Messenger;
using Com::Ombrix::WebService::Auth::LogOutComplete;
using testing::ElementsAre;

// Writes down every hook it gets, and every logout it hears on the bus, in a log that outlives it.
class HookLog : public Com::Ombrix::View::BaseView, public Com::Ombrix::Core::ISubscriber<LogOutComplete> {
public:
    // Null until a test sets it. Hooks that run inside AddComponent come before that and are
    // dropped by Write.
    std::vector<std::string>* log = nullptr;
    void OnEvent(const LogOutComplete&) override { Write("bus"); }

protected:
    void OnInit() override { Write("init"); }
    void OnAddEvent() override { Write("add"); }
    void OnRemoveEvent() override { Write("remove"); }
    void OnChangeLanguage() override { Write("language"); }

private:
    void Write(const char* call) {
        if (log) log->push_back(call);
    }
};

class BaseViewTest : public Testing::UiScene {
protected:
    // The views write into the log until they are gone.
    ~BaseViewTest() override { Engine::Loop::Reset(); }

    // Enabled at once, so its enable hook has run and is not in the log.
    HookLog* NewView() {
        auto* view = Engine::GameObject::Create("View")->AddComponent<HookLog>();
        view->log = &calls;
        return view;
    }
    void ChangeLanguage() { language->ChangeLanguageHandler.Raise(language.get()); }

    // Members are destroyed after the fixture's destructor body, which resets the loop, so views
    // that log while going away still find this list.
    std::vector<std::string> calls;
};

TEST_F(BaseViewTest, ANewViewRetextsOnEnableAndAgainInItsOneInit) {
    auto* object = Engine::GameObject::Create("View");
    // Keeps the enable hook from running inside AddComponent, so the list can be attached first.
    object->SetActive(false);
    auto* view = object->AddComponent<HookLog>();
    view->log = &calls;
    object->SetActive(true);
    view->Init();
    view->Init();
    Messenger::Instance().PublishEvent<LogOutComplete>();
    // Enabling gives the first "language", and the first Init gives "init" and "language". The
    // second Init adds nothing, and the message arrives once, so the view is subscribed once.
    EXPECT_THAT(calls, ElementsAre("language", "init", "language", "bus"));
}

// Five calls leave four entries: the second add is dropped, both removes run, and an add after a
// remove goes through again. OnRemoveEvent must therefore cope with being called twice in a row.
TEST_F(BaseViewTest, AddEventIsGuardedAndRemoveEventIsNot) {
    HookLog* view = NewView();
    view->AddEvent();
    view->AddEvent();
    view->RemoveEvent();
    view->RemoveEvent();
    view->AddEvent();
    EXPECT_THAT(calls, ElementsAre("add", "remove", "remove", "add"));
}

TEST_F(BaseViewTest, DestroyingAViewWhoseEventsWereNeverAddedRemovesThemOnce) {
    HookLog* view = NewView();
    Engine::Object::DestroyImmediate(view->GetGameObject());
    // The remove hook runs although no add came before it, so an override cannot assume that its
    // events were added.
    EXPECT_THAT(calls, ElementsAre("remove"));
}

TEST_F(BaseViewTest, FollowsLanguageChangesOnlyWhileEnabledAndRetextsWhenEnabledAgain) {
    HookLog* view = NewView();
    ChangeLanguage();
    view->SetEnabled(false);
    ChangeLanguage();
    EXPECT_THAT(calls, ElementsAre("language"));
    view->SetEnabled(true);
    ChangeLanguage();
    // One entry from before disabling, one from enabling and one from the last change. The change
    // made while disabled is not replayed on its own.
    EXPECT_THAT(calls, ElementsAre("language", "language", "language"));
}

TEST_F(BaseViewTest, AViewEnabledBeforeTheLanguageManagerFollowsItFromItsNextEnable) {
    // With no manager present the view has nothing to subscribe to when it is enabled, and setting
    // the manager later does not make up for that.
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    HookLog* view = NewView();
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(language);
    ChangeLanguage();
    EXPECT_TRUE(calls.empty());
    view->SetEnabled(false);
    view->SetEnabled(true);
    ChangeLanguage();
    // The first entry comes from enabling again, the second from the change the view now hears.
    EXPECT_THAT(calls, ElementsAre("language", "language"));
}

} // namespace
