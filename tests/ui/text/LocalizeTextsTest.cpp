/*
 * Checks the components that follow the language: translated texts, texts chosen by a variable,
 * texts with placeholders, locale sprites and fonts, and the single instance of the language
 * utilities. Most tests build an inactive object, set the component's fields and then activate it,
 * because waking is when a component first reads them. Changes then come from the language
 * manager, either by setting a variable or by raising its change event, and the label's text shows
 * which of these the component listens to.
 */
#include "ui/text/LocalizeTexts.h"

#include "core/global/GlobalManager.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Com::Ombrix::View::Component;
using Com::Ombrix::View::Common::DornvaleLanguageUtils;

class LocalizeTextsTest : public Testing::UiScene {
protected:
    ~LocalizeTextsTest() override { Engine::Loop::Reset(); }

    // An inactive labelled object under the canvas, so a component's fields are set before it wakes.
    Engine::GameObject* Labelled(const std::string& name) {
        auto* object = Box(name, CanvasRect(), {0, 0}, {300, 50});
        object->SetActive(false);
        object->AddComponent<Engine::Gui::RichTextLabel>();
        return object;
    }
    static std::string Shown(Engine::GameObject* object) {
        return object->GetComponent<Engine::Gui::RichTextLabel>()->Text();
    }
    // Re-texts the registered texts, as an applied table does.
    void Retext() { language->SetLocalizeVariable("retext", "x"); }
    // Raises the event by hand with the manager as sender. Neither the locale nor the table
    // changes, so a label that differs afterwards was rebuilt by its handler.
    void ChangeLanguage() { language->ChangeLanguageHandler.Raise(language.get()); }
};

// A key with no translation is shown as it is, so the label reads HOME_TITLE at first. The object
// exists before the table does, which proves that a text already on screen is updated too.
TEST_F(LocalizeTextsTest, ATextShowsItsKeyUntilATableIsAppliedThenFollowsIt) {
    auto* object = Labelled("Title");
    auto* text = object->AddComponent<Localize::LocalizeTextComponent>();
    text->languageKey = "HOME_TITLE";
    object->SetActive(true);
    EXPECT_EQ(Shown(object), "HOME_TITLE");

    Translate({{"HOME_TITLE", "Welcome"}});
    Retext();
    EXPECT_EQ(Shown(object), "Welcome");
}

// The object has no label at all, so waking and SetText must both cope with its absence. The key
// is kept as it was set.
TEST_F(LocalizeTextsTest, ATextWithoutALabelIgnoresItsTexts) {
    auto* object = Box("Bare", CanvasRect(), {0, 0}, {10, 10});
    object->SetActive(false);
    auto* text = object->AddComponent<Localize::LocalizeTextComponent>();
    text->languageKey = "K";
    object->SetActive(true);
    text->SetText("ignored");
    EXPECT_EQ(text->Key(), "K");
}

// The variable is given its value before the component exists, so the empty label after waking
// shows that a value set earlier is not picked up. A language change cannot help either, as there
// is no key yet to translate.
TEST_F(LocalizeTextsTest, AVariableTextWaitsForAChangeAndRereadsItsKeyOnAnyChange) {
    Translate({{"TAB_FRIENDS", "Friends"}, {"TAB_CHAT", "Chat"}, {"TAB_DEFAULT", "Default"}});
    language->SetLocalizeVariable("tab", "TAB_FRIENDS");
    auto* object = Labelled("Tab");
    auto* variable = object->AddComponent<Localize::LocalizeVariableComponent>();
    variable->LocalizeVariable = "tab";
    variable->DefaultKey = "TAB_DEFAULT";
    object->SetActive(true);
    // Enabling does not read the variable.
    EXPECT_EQ(Shown(object), "");
    ChangeLanguage();
    EXPECT_EQ(Shown(object), "") << "no key until the first variable change";

    language->SetLocalizeVariable("tab", "TAB_CHAT");
    EXPECT_EQ(Shown(object), "Chat");
    // Another variable re-reads the current key without changing it.
    Translate({{"TAB_CHAT", "Messages"}});
    // The value is itself a valid key, so a component that took the value of a foreign variable
    // would show Friends. Showing Messages proves that it kept TAB_CHAT and looked it up again in
    // the new table.
    language->SetLocalizeVariable("other", "TAB_FRIENDS");
    EXPECT_EQ(Shown(object), "Messages");
    // An empty value falls back to the default key.
    language->SetLocalizeVariable("tab", "");
    EXPECT_EQ(Shown(object), "Default");

    // Disabled, it hears nothing.
    object->SetActive(false);
    // Were the component still listening, the label would turn to Friends.
    language->SetLocalizeVariable("tab", "TAB_FRIENDS");
    EXPECT_EQ(Shown(object), "Default");
}

// The stored pairs are applied one after another to the whole text, so a value can bring in a
// placeholder that a later pair still replaces. The order is that of the first storing, and
// storing a key again changes its value but not its place.
TEST_F(LocalizeTextsTest, PlaceholdersAreReplacedInTheOrderFirstStored) {
    Translate({{"INVITE", "[NAME] invites you to [GAME_MODE] (XXX)"}});
    auto* object = Labelled("Invite");
    auto* text = object->AddComponent<Localize::ReplaceableLocalizeTextComponent>();
    text->LanguageKey = "INVITE";
    object->SetActive(true);

    text->SetReplaceableKey("[NAME]", "Ann");
    EXPECT_EQ(Shown(object), "Ann invites you to [GAME_MODE] (XXX)");
    text->SetReplaceableKey("[NAME]", "Bob [GAME_MODE]");  // first stored: a later placeholder inside is replaced
    text->SetReplaceableKey("[GAME_MODE]", "Revolution [NAME]");  // an earlier one inside is not
    // First [NAME] gives "Bob [GAME_MODE] invites you to [GAME_MODE] (XXX)". Then [GAME_MODE]
    // fills both places and brings in a new [NAME], which stays because the pass for that key is
    // over.
    EXPECT_EQ(Shown(object), "Bob Revolution [NAME] invites you to Revolution [NAME] (XXX)");
    // A key that the text does not contain changes nothing, and a key needs no brackets, as XXX
    // shows.
    text->SetReplaceableKey("[ABSENT]", "nothing");
    text->SetReplaceableKey("XXX", "3");
    EXPECT_EQ(Shown(object), "Bob Revolution [NAME] invites you to Revolution [NAME] (3)");

    // Clears the label but keeps the key and the stored pairs, which is why UpdateText below can
    // restore the full sentence without being given anything again.
    text->Reset();
    EXPECT_EQ(Shown(object), "");
    // A language change does not rebuild it; UpdateText does, with every stored value.
    ChangeLanguage();
    EXPECT_EQ(Shown(object), "");
    text->UpdateText();
    EXPECT_EQ(Shown(object), "Bob Revolution [NAME] invites you to Revolution [NAME] (3)");
}

// Each case pairs a locale with the sprites the view has. French without its own sprite and
// German, for which none is set here, both end at the default.
TEST_F(LocalizeTextsTest, AnImageTakesItsLocaleSpriteElseTheDefault) {
    const auto sprite = [](const char* name, float w, float h) {
        return std::make_shared<Engine::Gui::Sprite>(name, Engine::Vector2{w, h});
    };
    struct Case {
        const char* locale;
        bool withFrench;
        const char* expected;
    } cases[] = {{"en_US", true, "english"}, {"fr_FR", true, "french"}, {"fr_FR", false, "default"},
                 {"de_DE", true, "default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        auto manager = std::make_shared<Com::Ombrix::Language::LanguageManager>(c.locale);
        // The manager for this locale has to be in place before the object is activated, since
        // that is when the view picks its sprite.
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(manager);
        auto* object = Box("Banner", CanvasRect(), {0, 0}, {10, 10});
        object->SetActive(false);
        auto* image = object->AddComponent<Engine::Gui::Image>();
        auto* view = object->AddComponent<ChangeImageByLanguage>();
        view->_image = image;
        view->Default = sprite("default", 100, 40);
        view->en_US = sprite("english", 120, 50);
        if (c.withFrench) view->fr_FR = sprite("french", 140, 60);
        object->SetActive(true);
        ASSERT_TRUE(image->GetSprite());
        EXPECT_EQ(image->GetSprite()->Name(), c.expected);
        // The box starts at 10 by 10 and takes the size of the chosen sprite, for example 140 by
        // 60 for the French one.
        EXPECT_TRUE(Testing::Near(RectOf(object)->SizeDelta(), image->GetSprite()->Size()));
        Engine::Object::DestroyImmediate(object);
    }
    // Puts the fixture's manager back, so that the rest of the test's life does not run on the
    // last locale of the loop.
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(language);
}

// Both components hand their classic font to the label beside them on waking. The legacy one also
// moves its object, which the table below checks.
TEST_F(LocalizeTextsTest, FontComponentsSetTheClassicFontAndTheLegacyOneSettlesItsPosition) {
    const auto classic = std::make_shared<Engine::Gui::Font>("classic");
    auto* rich = Labelled("Rich");
    rich->AddComponent<Graphics::FontConfigComponent>()->Classic = classic;
    rich->SetActive(true);
    EXPECT_EQ(rich->GetComponent<Engine::Gui::RichTextLabel>()->Font(), classic);

    struct Case {
        float y;
        int stored;
        float shown;
    } cases[] = {{12.7f, 4, 12}, {-3.9f, -11, -3}};
    for (const Case& c : cases) {
        auto* plain = Box("Plain", CanvasRect(), {0, 0}, {10, 10});
        plain->SetActive(false);
        auto* label = plain->AddComponent<Engine::Gui::Text>();
        auto* legacy = plain->AddComponent<Graphics::LegacyTextFontConfigComponent>();
        legacy->Classic = classic;
        plain->GetTransform()->SetLocalPosition({5.5f, c.y, 3});
        plain->SetActive(true);
        EXPECT_EQ(label->Font(), classic);
        EXPECT_EQ(legacy->DefaultPositionY(), c.stored);
        // The fractional x is left alone, while z goes from 3 to 0.
        EXPECT_EQ(plain->GetTransform()->LocalPosition(), (Engine::Vector3{5.5f, c.shown, 0}));
    }
}

TEST_F(LocalizeTextsTest, ASecondLanguageUtilsDestroysItselfAndTheFirstSurvives) {
    auto* first = Engine::GameObject::Create("Utils1");
    auto* utils = first->AddComponent<DornvaleLanguageUtils>();
    auto* second = Engine::GameObject::Create("Utils2");
    second->AddComponent<DornvaleLanguageUtils>();
    // A raw pointer would dangle once the object is destroyed, whereas the reference then tests as
    // false. The frame that follows gives the destruction time to take effect.
    Engine::Ref<Engine::GameObject> secondRef = second;
    loop.RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(DornvaleLanguageUtils::Instance(), utils);
    EXPECT_EQ(DornvaleLanguageUtils::PROFILE_POPUP_SETTING_DISCONNECTED, "SETTING_DISCONNECTED");
    // Destroying the holder must also clear the static instance, or later callers would get a
    // pointer to a dead component.
    Engine::Object::DestroyImmediate(first);
    EXPECT_EQ(DornvaleLanguageUtils::Instance(), nullptr);
}

} // namespace
