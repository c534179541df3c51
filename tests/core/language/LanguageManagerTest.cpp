/*
 * Drives the language manager through its public calls and checks what it shows, what it asks the
 * translation source for and what it leaves on disk and in preferences. The fixture injects a
 * source that only records requests, so a test chooses when, in what order and with what outcome
 * each one is answered. A typical test plants earlier state with WriteCache, calls Make and
 * Initialize, answers a recorded call, then looks at texts, events, cache file and stored
 * revision. Preferences, the data path and the log event are process-wide, so the fixture sets
 * them up before each test and unhooks its log handler afterwards.
 */
#include "core/language/LanguageManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Hash.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Language::ChangeLocalizeVariableArgs;
using Com::Ombrix::Language::ILocalizeText;
using Com::Ombrix::Language::LanguageManager;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::Language::ITranslationSource;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using json = nlohmann::json;

// The default, fr_FR, differs from the en_US an English device gives, so a test can tell which of
// the two rules picked the locale.
class TestLocalizeConfig final : public Com::Ombrix::Config::ILocalizeConfig {
public:
    // With false the device's language is ignored: an English device with nothing stored starts in
    // fr_FR instead of en_US.
    explicit TestLocalizeConfig(bool fallBack = true) : _fallBack(fallBack) {}
    std::string DefaultLocaleName() const override { return "France"; }
    std::string DefaultLocaleCode() const override { return "fr_FR"; }
    bool FallBackSystemLocale() const override { return _fallBack; }

private:
    bool _fallBack;
};

// Keeps each request, to be answered when a test says.
class FakeTranslationService final : public ITranslationSource {
public:
    // The revision is the one the manager says it holds, -1 when it asks for the full list. The
    // reply is kept so that it can be run later and out of order.
    struct Call {
        std::string locale;
        int revision;
        Reply reply;
    };

    void LoadTexts(const std::string& locale, int revision, Reply reply) override {
        // The reply is not run here, so LoadTexts returns with the request still open and a test
        // can look at the state in between.
        calls.push_back({locale, revision, std::move(reply)});
    }

    // Answers a call as the REST translation call does: the reply's text for a 200, else nothing.
    static void Answer(const Call& call, int code, const std::string& locale, int revision, const json& list) {
        // Locale and revision in the body are given apart from those in the call, so an en_US
        // request can be answered with en_GB texts.
        const json body = {{"code", code}, {"data", {{"revision", revision}, {"locale", locale}, {"list", list}}}};
        // Any code but 200 drops the body, so to the manager 404, 500 and 600 all arrive as the
        // same empty reply.
        call.reply(code == 200 ? std::optional<std::string>(body.dump()) : std::nullopt);
    }

    // In order of request, and an answered call stays in place, so index 1 is the second request
    // whatever has been answered.
    std::vector<Call> calls;
};

// Starting from an explicit array keeps List({}) an empty list; a default json value would be
// null.
json List(std::initializer_list<std::pair<const char*, const char*>> texts) {
    json list = json::array();
    for (const auto& [name, content] : texts) list.push_back({{"name", name}, {"content", content}});
    return list;
}

// Keeps each text it is given, not just the last, so tests can check how often a view was
// re-texted as well as with what.
class TestText : public ILocalizeText {
public:
    explicit TestText(std::string key) : _key(std::move(key)) {}
    std::string Key() const override { return _key; }
    void SetText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;

private:
    std::string _key;
};

// Both an engine component and a registered text, so the engine can destroy it while the manager
// still has it on its list.
class LabelComponent final : public Engine::Behaviour, public TestText {
public:
    LabelComponent() : TestText("TITLE") {}
};

class LanguageManagerTest : public testing::Test {
protected:
    // Wiping preferences removes the locale and revisions an earlier test stored, which would
    // otherwise decide the start locale and the revision sent.
    LanguageManagerTest() {
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        Engine::Prefs::DeleteAll();
        // German leads to no locale of its own at start, so a test that stores nothing begins in
        // fr_FR.
        Engine::Application::SetSystemLanguage("German");
        _logToken = Engine::Application::LogMessageReceived.Add(
            [this](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
    }
    // The log handler captures this fixture, so it has to be removed before the fixture is gone,
    // or the next log message would call into a dead object.
    ~LanguageManagerTest() override {
        Engine::Application::LogMessageReceived.Remove(_logToken);
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
        std::filesystem::remove_all(_folder);
    }

    // A manager made and injected as start-up makes it, with its events recorded.
    std::shared_ptr<LanguageManager> Make(bool fallBack = true) {
        // The start locale is settled and stored during this call, before Initialize, so a test
        // must store its own locale first. A second Make gives a fresh manager that still shares
        // the service, the event count and the log with the first.
        auto manager = std::make_shared<LanguageManager>(TestLocalizeConfig(fallBack));
        auto container = std::make_shared<Com::Ombrix::Core::Container>();
        container->Bind<ITranslationSource>().AsInstance(service);
        container->Inject(manager);
        (void)manager->ChangeLanguageHandler.Add([this](const void*, const Base::EventArgs&) { ++changes; });
        return manager;
    }

    std::string LangFolder() const { return (_folder / "lang").string(); }
    // The name has to match the manager's own, the MD5 hex of the locale without an extension;
    // otherwise planted caches would go unseen and CacheExists would look in the wrong place.
    std::string CacheFile(const std::string& locale) const { return LangFolder() + "/" + Base::Md5Hex(locale); }
    bool CacheExists(const std::string& locale) const { return std::filesystem::exists(CacheFile(locale)); }
    // A missing file gives an empty string here, on which ReadCache throws as it parses.
    std::string ReadCacheText(const std::string& locale) const {
        std::ifstream in(CacheFile(locale));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    json ReadCache(const std::string& locale) const { return json::parse(ReadCacheText(locale)); }
    // Takes raw text so that empty or broken files can be planted. The revision lives apart from
    // the file, in preferences under a key such as lang.fr_FR.revision, so the two can disagree.
    void WriteCache(const std::string& locale, const std::string& text, int revision) const {
        std::filesystem::create_directories(LangFolder());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a manager reads it.
        std::ofstream(CacheFile(locale)) << text;
        Engine::Prefs::SetInt("lang." + locale + ".revision", revision);
    }
    // A bare literal converts equally well to std::string and to json, so callers with raw text
    // must pass a std::string to reach the other overload.
    void WriteCache(const std::string& locale, const json& list, int revision) const {
        WriteCache(locale, json{{"array", list}}.dump(), revision);
    }

    // Searches everything logged since the last clear, so a loop has to clear the log between
    // rounds or an old warning would count again.
    bool Warned(const std::string& part) const {
        for (const auto& message : logged)
            if (message.find(part) != std::string::npos) return true;
        return false;
    }

    Engine::SteppedLoop loop;
    // One source for every manager made in a test, so requests of a second manager follow those of
    // the first in the same list.
    std::shared_ptr<FakeTranslationService> service = std::make_shared<FakeTranslationService>();
    // Counts language changes over all managers made in the test, not per manager.
    int changes = 0;
    std::vector<std::string> logged;

private:
    // Process id and test name keep test processes that run side by side out of each other's
    // files.
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-lang-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Base::EventToken _logToken;
};

TEST_F(LanguageManagerTest, TheStartLocaleIsTheStoredOneElseTheDevicesLanguageElseTheDefault) {
    // An empty stored value stands for nothing stored; the first four rows then vary only the
    // device's language and the fallback switch, and the last shows that a stored locale wins over
    // both.
    const struct {
        const char* stored;
        const char* systemLanguage;
        bool fallBack;
        const char* expected;
    } cases[] = {
        {"", "English", true, "en_US"},   {"", "German", true, "fr_FR"},    {"", "French", true, "fr_FR"},
        {"", "English", false, "fr_FR"}, {"de_DE", "English", true, "de_DE"},
    };
    for (const auto& c : cases) {
        // Each manager stores the locale it starts with. Without the wipe the second row would
        // find the first row's en_US and never get as far as the device's language.
        Engine::Prefs::DeleteAll();
        if (*c.stored) StorageManager::Save(StorageKey::Locale, c.stored);
        Engine::Application::SetSystemLanguage(c.systemLanguage);
        const auto manager = Make(c.fallBack);
        EXPECT_EQ(manager->CurrentLocale(), c.expected) << c.systemLanguage << " " << c.stored;
        EXPECT_EQ(StorageManager::Load(StorageKey::Locale, ""), c.expected);
    }
}

TEST_F(LanguageManagerTest, AFirstStartAsksForEveryTextAndCachesTheAnswer) {
    const auto manager = Make();
    TestText title("TITLE");
    // Registering sets the text at once, and as no table is loaded yet the view first gets its own
    // key.
    manager->AddEntity(&title);
    manager->Initialize();

    ASSERT_EQ(service->calls.size(), 1u);
    EXPECT_EQ(service->calls[0].locale, "fr_FR");
    // Nothing is cached, so there is no revision to name and -1 asks for the full list.
    EXPECT_EQ(service->calls[0].revision, -1);
    EXPECT_EQ(manager->GetLanguageRevision("fr_FR"), -1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(manager->Get("TITLE"), "TITLE");

    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 7, List({{"TITLE", "Titre"}, {"OK", "D'accord"}}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->Get("TITLE"), "Titre");
    EXPECT_EQ(manager->Get("OK"), "D'accord");
    EXPECT_THAT(title.texts, ElementsAre("TITLE", "Titre"));
    // Compared as text because parsing would hide the layout: name comes before content, and
    // entries keep the order of the answer.
    EXPECT_EQ(ReadCacheText("fr_FR"),
              R"({"array":[{"name":"TITLE","content":"Titre"},{"name":"OK","content":"D'accord"}]})");
    // Read straight from preferences too, since WriteCache relies on this exact key.
    EXPECT_EQ(Engine::Prefs::GetInt("lang.fr_FR.revision", -1), 7);
    EXPECT_EQ(manager->GetLanguageRevision("fr_FR"), 7);
}

TEST_F(LanguageManagerTest, ACachedLocaleIsShownAtOnceAndANewerRevisionReplacesItQuietly) {
    WriteCache("fr_FR", List({{"TITLE", "Titre"}}), 12);
    const auto manager = Make();
    TestText title("TITLE");
    manager->AddEntity(&title);
    manager->Initialize();

    // The cache alone raises the event during Initialize; the request is still unanswered at this
    // point.
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(title.texts, ElementsAre("TITLE", "Titre"));
    ASSERT_EQ(service->calls.size(), 1u);
    // The cache was readable, so its revision goes along with the request, unlike the -1 of a
    // first start.
    EXPECT_EQ(service->calls[0].revision, 12);

    // Table, cache file and revision all move to 13, but registered views are left alone: Get
    // gives the new title while the view still shows the old one.
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 13, List({{"TITLE", "Nouveau titre"}}));
    EXPECT_EQ(changes, 1) << "no event: views take the new texts when next re-texted";
    EXPECT_THAT(title.texts, ElementsAre("TITLE", "Titre"));
    EXPECT_EQ(manager->Get("TITLE"), "Nouveau titre");
    EXPECT_EQ(ReadCache("fr_FR")["array"][0]["content"], "Nouveau titre");
    EXPECT_EQ(manager->GetLanguageRevision("fr_FR"), 13);
}

TEST_F(LanguageManagerTest, AnAnswerOtherThan200ChangesNothing) {
    for (const int code : {404, 500, 600}) {
        const auto manager = Make();
        manager->Initialize();
        // The service is shared over the rounds and its calls add up, so the newest one belongs to
        // this round's manager.
        FakeTranslationService::Answer(service->calls.back(), code, "fr_FR", 3, List({{"TITLE", "Titre"}}));
        EXPECT_EQ(changes, 0) << code;
        EXPECT_EQ(manager->Get("TITLE"), "TITLE");
        EXPECT_FALSE(CacheExists("fr_FR"));
        EXPECT_EQ(manager->GetLanguageRevision("fr_FR"), -1);
    }
}

// A start whose texts could not be had shows raw keys until they are asked for again, as after the
// next sign-in; a locale with texts on the device is not asked twice.
TEST_F(LanguageManagerTest, AFailedFetchWithNothingCachedIsAskedForAgainOnRequest) {
    const auto manager = Make();
    manager->Initialize();
    // With the request still open a retry must not send a second one.
    manager->RetryFailedFetch();
    EXPECT_EQ(service->calls.size(), 1u) << "the first fetch is still on its way";

    // Only now, with the request failed and no texts at all, is there something to retry.
    FakeTranslationService::Answer(service->calls[0], 500, "fr_FR", 3, List({}));
    manager->RetryFailedFetch();
    ASSERT_EQ(service->calls.size(), 2u);
    EXPECT_EQ(service->calls[1].locale, "fr_FR");
    EXPECT_EQ(service->calls[1].revision, -1);

    FakeTranslationService::Answer(service->calls[1], 200, "fr_FR", 4, List({{"TITLE", "Titre"}}));
    EXPECT_EQ(manager->Get("TITLE"), "Titre");
    manager->RetryFailedFetch();
    EXPECT_EQ(service->calls.size(), 2u) << "nothing more once the texts came";

    // With a cache the switch succeeds at once, and the request that follows only checks for newer
    // texts.
    WriteCache("de_DE", List({{"TITLE", "Titel"}}), 2);
    manager->LoadTranslations("de_DE");
    FakeTranslationService::Answer(service->calls.back(), 500, "de_DE", 3, List({}));
    // Counted after the switch, so the check below sees only what the retry itself would add.
    const auto calls = service->calls.size();
    manager->RetryFailedFetch();
    EXPECT_EQ(service->calls.size(), calls) << "a failed check of cached texts is not a failed fetch";
}

TEST_F(LanguageManagerTest, SwitchingLocaleShowsItsCacheAndAsksForEverything) {
    WriteCache("en_US", List({{"TITLE", "Title"}}), 4);
    const auto manager = Make();
    manager->Initialize();
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 1, List({{"TITLE", "Titre"}, {"ONLY_FR", "Seul"}}));

    // Neither call may send a request, so the count stays at the one from Initialize.
    manager->LoadTranslations("");
    manager->LoadTranslations("fr_FR");
    EXPECT_EQ(service->calls.size(), 1u) << "an empty or the current locale does nothing";

    manager->LoadTranslations("en_US");
    EXPECT_EQ(manager->CurrentLocale(), "en_US");
    EXPECT_EQ(StorageManager::Load(StorageKey::Locale, ""), "en_US");
    // One event for the first fr_FR answer and one for the en_US cache, which is shown without
    // waiting for its request.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager->Get("TITLE"), "Title");
    // A new list is laid over the texts already held instead of replacing them, so a key only the
    // old locale had still gives its old text.
    EXPECT_EQ(manager->Get("ONLY_FR"), "Seul") << "keys the new list lacks keep the previous texts";
    ASSERT_EQ(service->calls.size(), 2u);
    EXPECT_EQ(service->calls[1].locale, "en_US");
    // The cache holds revision 4, yet a switch asks for the full list; only the request made at
    // start names the cached revision.
    EXPECT_EQ(service->calls[1].revision, -1) << "even with a cache";
}

// Stored only once shown: a start after a failed switch must not begin on a locale without texts.
TEST_F(LanguageManagerTest, AFailedFirstLoadOfANewLocaleKeepsTheOldOneCurrentAndStoredAndSaysSo) {
    // Three ways to end without texts: no reply at all, a reply that is not JSON, and valid JSON
    // that reports 200 but carries no data.
    const std::pair<const char*, std::optional<std::string>> failures[] = {
        {"refused", std::nullopt},
        {"unreadable", std::string("<html>")},
        {"without data", std::string(R"({"code": 200})")},
    };
    for (const auto& [name, reply] : failures) {
        // The round before ended with en_US stored and cached. Left in place, that would make
        // en_US the start locale and show it from its cache, so the switch under test could not
        // fail.
        Engine::Prefs::DeleteAll();
        std::filesystem::remove_all(LangFolder());
        service->calls.clear();
        const auto manager = Make();
        std::vector<std::string> failed;
        (void)manager->ChangeLanguageFailedHandler.Add(
            [&](const void*, const Com::Ombrix::Language::ChangeLanguageFailedArgs& e) { failed.push_back(e.Locale); });
        manager->Initialize();
        FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 1, List({{"TITLE", "Titre"}}));
        EXPECT_TRUE(failed.empty()) << name;

        manager->LoadTranslations("en_US");
        EXPECT_EQ(StorageManager::Load(StorageKey::Locale, ""), "fr_FR") << name << ": not before its texts arrive";
        // Replies directly, because Answer always builds a well-formed body.
        service->calls[1].reply(reply);
        EXPECT_EQ(manager->CurrentLocale(), "fr_FR") << name;
        EXPECT_EQ(manager->Get("TITLE"), "Titre") << name;
        EXPECT_EQ(StorageManager::Load(StorageKey::Locale, ""), "fr_FR") << name;
        EXPECT_THAT(failed, ElementsAre("en_US")) << name;

        // Asking again works because fr_FR is still current; had the failed switch made en_US
        // current, this call would do nothing.
        manager->LoadTranslations("en_US");
        FakeTranslationService::Answer(service->calls[2], 200, "en_US", 1, List({{"TITLE", "Title"}}));
        EXPECT_EQ(StorageManager::Load(StorageKey::Locale, ""), "en_US") << name << ": stored once shown";
        // The failure event belongs to the first attempt only; the later success adds none.
        EXPECT_EQ(failed.size(), 1u) << name;
    }
}

TEST_F(LanguageManagerTest, AnAnswerForAnotherLocaleMakesThatLocaleCurrentAndCachesItUnderItsOwnName) {
    const auto manager = Make();
    manager->Initialize();
    manager->LoadTranslations("en_US");
    // The locale named in the answer wins over the one asked for. Current locale, cache file and
    // revision all follow en_GB, and nothing is filed under en_US.
    FakeTranslationService::Answer(service->calls[1], 200, "en_GB", 9, List({{"TITLE", "Title"}}));
    EXPECT_EQ(manager->CurrentLocale(), "en_GB");
    EXPECT_EQ(manager->Get("TITLE"), "Title");
    EXPECT_TRUE(CacheExists("en_GB"));
    EXPECT_FALSE(CacheExists("en_US"));
    EXPECT_EQ(manager->GetLanguageRevision("en_GB"), 9);
    EXPECT_EQ(manager->GetLanguageRevision("en_US"), -1);
}

TEST_F(LanguageManagerTest, AnAnswerForALocaleLeftBehindIsCachedButNotShown) {
    WriteCache("fr_FR", List({{"TITLE", "Titre"}}), 2);
    WriteCache("en_US", List({{"TITLE", "Title"}}), 5);
    const auto manager = Make();
    manager->Initialize();
    manager->LoadTranslations("en_US");
    manager->LoadTranslations("de_DE");
    // Call 0 is fr_FR from the start, call 1 is en_US and call 2 is de_DE; the answers below are
    // matched by these indexes.
    ASSERT_EQ(service->calls.size(), 3u);
    EXPECT_EQ(manager->CurrentLocale(), "en_US") << "de_DE has no cache yet";

    // Saved for the next time fr_FR is used, but en_US is on show and must not get French texts.
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 3, List({{"TITLE", "Titre 3"}}));
    EXPECT_EQ(manager->Get("TITLE"), "Title");
    EXPECT_EQ(ReadCache("fr_FR")["array"][0]["content"], "Titre 3");
    EXPECT_EQ(manager->GetLanguageRevision("fr_FR"), 3);

    // What counts is the locale shown, not the one asked for last: de_DE is still on its way, so
    // en_US goes on taking its updates.
    FakeTranslationService::Answer(service->calls[1], 200, "en_US", 6, List({{"TITLE", "Title 6"}}));
    EXPECT_EQ(manager->Get("TITLE"), "Title 6") << "the locale shown takes its newer texts";

    FakeTranslationService::Answer(service->calls[2], 200, "de_DE", 1, List({{"TITLE", "Titel"}}));
    EXPECT_EQ(manager->CurrentLocale(), "de_DE");
    EXPECT_EQ(manager->Get("TITLE"), "Titel");
    // fr_FR from its cache is 1 and en_US from its cache is 2; the newer en_US texts come in
    // without an event, and de_DE's first load makes 3.
    EXPECT_EQ(changes, 3) << "the two caches shown, then de_DE";
}

TEST_F(LanguageManagerTest, AFirstLoadLeftBehindStillShowsWhileItsLocaleIsCurrent) {
    const auto manager = Make();
    manager->Initialize();
    manager->LoadTranslations("en_US");
    manager->LoadTranslations("de_DE");
    // The request for de_DE has overtaken this one, so the texts go to the cache without becoming
    // current and without an event.
    FakeTranslationService::Answer(service->calls[1], 200, "en_US", 1, List({{"TITLE", "Title"}}));
    EXPECT_EQ(manager->CurrentLocale(), "fr_FR");
    EXPECT_EQ(manager->Get("TITLE"), "TITLE");
    EXPECT_TRUE(CacheExists("en_US"));
    EXPECT_EQ(changes, 0);

    // Two later switches do not void the first request: neither has taken effect, so fr_FR is
    // still current and its first texts raise the event.
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 1, List({{"TITLE", "Titre"}}));
    EXPECT_EQ(manager->Get("TITLE"), "Titre") << "fr_FR is still the locale shown";
    EXPECT_EQ(changes, 1);
}

TEST_F(LanguageManagerTest, AnEmptyCacheFileSuppressesTheRequest) {
    // A file of no bytes counts as a cache that is there, unlike a missing file or a broken one,
    // both of which lead to a request.
    WriteCache("fr_FR", std::string(), 3);
    const auto manager = Make();
    manager->Initialize();
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(manager->CurrentLocale(), "fr_FR");
}

TEST_F(LanguageManagerTest, ACacheThatCannotBeReadIsFetchedAgainInFull) {
    // In turn: cut-off JSON, valid JSON that is not an object, an object without the array key,
    // and an entry whose name is not a string.
    for (const char* text : {"{\"array\": [", "[1, 2]", "{\"list\": []}", "{\"array\": [{\"name\": {}}]}"}) {
        WriteCache("fr_FR", std::string(text), 12);
        const auto manager = Make();
        manager->Initialize();
        EXPECT_EQ(changes, 0) << text;
        ASSERT_EQ(service->calls.size(), 1u) << text;
        // Revision 12 is still in preferences but is not sent, because no readable texts go with
        // it.
        EXPECT_EQ(service->calls[0].revision, -1) << text;
        EXPECT_TRUE(Warned("cannot be read")) << text;

        FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 13, List({{"TITLE", "Titre"}}));
        EXPECT_EQ(changes, 1) << text;
        EXPECT_EQ(manager->Get("TITLE"), "Titre");
        EXPECT_EQ(ReadCache("fr_FR")["array"].size(), 1u);
        // The next round reads call 0 and expects exactly one event and its own warning, so the
        // shared records start again from nothing.
        service->calls.clear();
        changes = 0;
        logged.clear();
    }
}

TEST_F(LanguageManagerTest, AFailedCacheWriteStillStoresTheRevision) {
    // A file where the folder should be: the folder cannot be made.
    std::ofstream(LangFolder()) << "in the way";
    const auto manager = Make();
    manager->Initialize();
    // The texts reach memory whether or not they can be written, so this run shows them all the
    // same.
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 8, List({{"TITLE", "Titre"}}));
    EXPECT_EQ(manager->Get("TITLE"), "Titre");
    EXPECT_EQ(manager->GetLanguageRevision("fr_FR"), 8);

    service->calls.clear();
    const auto next = Make();
    next->Initialize();
    ASSERT_EQ(service->calls.size(), 1u);
    // No cache file was written, but the revision in preferences was, so the next start sends 8
    // instead of -1.
    EXPECT_EQ(service->calls[0].revision, 8);
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 9, List({{"TITLE", "Titre"}}));
    EXPECT_EQ(next->Get("TITLE"), "Titre") << "answered as a first load";
}

TEST_F(LanguageManagerTest, GetReturnsTheKeyWhenThereIsNoText) {
    const auto manager = Make();
    EXPECT_EQ(manager->Get(""), "");
    EXPECT_EQ(manager->Get("TITLE"), "TITLE");
    EXPECT_THAT(logged, IsEmpty()) << "no warning before a table is loaded";

    manager->Initialize();
    // Built by hand because List takes only C strings and cannot hold a null content.
    const json list = json::array({{{"name", "NULL_TEXT"}, {"content", nullptr}}, {{"name", "EMPTY"}, {"content", ""}}});
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 1, list);
    // Null content counts as no text, so the key comes back, yet without the warning a key missing
    // from the list gets. Empty content is a real text and is returned as such.
    EXPECT_EQ(manager->Get("NULL_TEXT"), "NULL_TEXT");
    EXPECT_EQ(manager->Get("EMPTY"), "");
    EXPECT_THAT(logged, IsEmpty());
    EXPECT_EQ(manager->Get("MISSING"), "MISSING");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("Locale fr_FR missing language key: MISSING")));

    // Translate finds its manager through GlobalManager. The same key gives its empty text with a
    // manager set and the key itself without one.
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(manager);
    EXPECT_EQ(Com::Ombrix::Language::Translate("EMPTY"), "");
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    EXPECT_EQ(Com::Ombrix::Language::Translate("EMPTY"), "EMPTY");
}

TEST_F(LanguageManagerTest, RegisteredTextsFollowEveryTableAndVariable) {
    // Cached so that the switch at the end re-texts views at once, with no answer needed.
    WriteCache("en_US", List({{"A", "a en"}, {"B", "b en"}}), 1);
    const auto manager = Make();
    manager->Initialize();
    FakeTranslationService::Answer(service->calls[0], 200, "fr_FR", 1, List({{"A", "a fr"}, {"B", "b fr"}}));

    // Two texts share the key A, which shows that removal goes by object: once a is gone, c still
    // follows.
    TestText a("A"), b("B"), c("A");
    for (TestText* text : {&a, &b, &c}) manager->AddEntity(text);
    EXPECT_THAT(a.texts, ElementsAre("a fr"));
    manager->RemoveEntity(&a);
    // Removing a text that is no longer registered does nothing, so callers may unregister twice.
    manager->RemoveEntity(&a);

    std::vector<std::string> heard;
    (void)manager->ChangeLocalizeVariableHandler.Add([&](const void*, const ChangeLocalizeVariableArgs& args) {
        // Notes how many texts b has at the moment of the event: one from registering and one from
        // the variable make 2, so views are up to date when handlers run.
        heard.push_back(args.Variable + " " + std::to_string(b.texts.size()));
    });
    manager->SetLocalizeVariable("TAB", "A");
    EXPECT_EQ(manager->GetLocalizeVariable("TAB"), "A");
    EXPECT_EQ(manager->GetLocalizeVariable("OTHER"), "");
    EXPECT_EQ(manager->GetLocalizeVariable(""), "");
    EXPECT_THAT(heard, ElementsAre("TAB 2")) << "raised after the texts were re-texted";

    manager->LoadTranslations("en_US");
    EXPECT_THAT(a.texts, ElementsAre("a fr"));
    // One text each from registering, from the variable and from the new locale; a, removed after
    // the first, stays at one.
    EXPECT_THAT(b.texts, ElementsAre("b fr", "b fr", "b en"));
    EXPECT_THAT(c.texts, ElementsAre("a fr", "a fr", "a en"));
}

TEST_F(LanguageManagerTest, AComponentDestroyedWithoutUnregisteringIsPassedOver) {
    const auto manager = Make();
    auto* label = Engine::GameObject::Create("Label")->AddComponent<LabelComponent>();
    TestText other("TITLE");
    manager->AddEntity(label);
    manager->AddEntity(&other);
    // The label goes without a RemoveEntity call, so the manager must notice the dead entry before
    // it touches it.
    Engine::Object::DestroyImmediate(label->GetGameObject());

    manager->SetLocalizeVariable("X", "1");
    EXPECT_THAT(other.texts, ElementsAre("TITLE", "TITLE"));
    // A second pass shows that the list is still usable after the dead entry was met once.
    manager->SetLocalizeVariable("X", "2");
    EXPECT_EQ(other.texts.size(), 3u);
}

} // namespace
