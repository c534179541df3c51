/*
 * Builds the settings page in code: the panel, its rows from top to bottom, their controls and
 * captions, and the views that drive them. Small helpers make a captioned row, a slide switch or a
 * button and attach the matching view; BuildSettingsTab places the results. The views find their
 * controls by type and position in the tree, so the object a component is put on matters as much
 * as its type. Children are built before the container views that search for them, and the tab
 * itself is added last.
 */
#include "screens/settings/SettingsPrefabs.h"

#include "screens/lobby/popup/PopupText.h"
#include "screens/settings/SettingsTab.h"
#include "ui/controls/EnhancedToggle.h"
#include "ui/core/PrefabKit.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>
#include <utility>

namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale {

namespace {

namespace Kit = Com::Ombrix::View::Kit;
using Com::Ombrix::View::Popup::Localized;
using Engine::GameObject;
using Engine::Transform;

constexpr float PageWidth = 760;
constexpr float RowHeight = 50;
// Rows are 50 high and 58 apart, which leaves a gap of 8 between neighbours.
constexpr float RowPitch = 58;
constexpr float LabelX = -200;
constexpr float ControlX = 230;
constexpr float CaptionSize = 24;
constexpr float ButtonTextSize = 20;

// A button's white text, small enough for the narrow buttons of the rows.
void ButtonText(Com::Ombrix::View::EnhancedButton* button, Engine::Vector2 size, const std::string& key) {
    auto* label = Localized(Kit::Label("Label", button->GetTransform(), {0, 0}, size), key);
    label->SetColor(Kit::ButtonTextColor);
    label->SetFontSize(ButtonTextSize);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
}

// A row across the page with its caption on the left.
GameObject* Row(const std::string& name, Transform* parent, float y, const std::string& captionKey) {
    GameObject* row = Kit::Placed(name, parent, {0, y}, {PageWidth - 40, RowHeight});
    // The box is 300 wide around -200, so it runs from -350 to -50. The row is 720 wide and starts
    // at -360, which leaves a margin of 10 on the left.
    auto* caption = Localized(Kit::Label("Caption", row->GetTransform(), {LabelX, 0}, {300, RowHeight}), captionKey);
    caption->SetFontSize(CaptionSize);
    caption->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    // One line: a long translation runs on in its own box, never down into the next row.
    caption->SetWordWrap(false);
    return row;
}

// A slide switch whose knob rests at minus or plus 30 in its track.
template <class Switch> Switch* SwitchControl(Transform* row) {
    GameObject* track = Kit::Placed("Switch", row, {ControlX, 0}, {120, 48});
    track->AddComponent<Engine::Gui::Image>()->SetColor({0.75f, 0.75f, 0.78f, 1});
    // The knob starts at -30 and the track in the same grey as OffColor, so a switch looks off
    // until a view sets its value. With a width of 44 the knob spans -52 to -8, inside the track's
    // left half.
    GameObject* knob = Kit::Placed("Knob", track->GetTransform(), {-30, 0}, {44, 44});
    knob->AddComponent<Engine::Gui::Image>()->SetColor({1, 1, 1, 1});
    auto* control = track->AddComponent<Switch>();
    control->PanelObject = Kit::RectOf(knob);
    control->OnColor = {0.25f, 0.7f, 0.35f, 1};
    control->OffColor = {0.75f, 0.75f, 0.78f, 1};
    return control;
}

// Switch must be the type that RowView looks for, or the view will not find its control. The
// switch is built before the view is added, so that it is already there when the view searches its
// children.
template <class RowView, class Switch = Com::Ombrix::View::EnhancedSwitchButton>
RowView* SwitchRow(const std::string& name, Transform* parent, float y, const std::string& captionKey) {
    GameObject* row = Row(name, parent, y, captionKey);
    SwitchControl<Switch>(row->GetTransform());
    return row->AddComponent<RowView>();
}

// A labelled button that carries the row view on its own object.
template <class RowView>
RowView* ButtonRow(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                   const std::string& key) {
    auto* button = Kit::Button(name, parent, position, size);
    ButtonText(button, size, key);
    // The view goes on the button's own object, which suits views that use GetComponent there: the
    // provider rows and the fan page. Views that search their children belong in WrappedButtonRow.
    return button->GetGameObject()->template AddComponent<RowView>();
}

// A row view around its button, which sits among the row's children.
template <class RowView>
RowView* WrappedButtonRow(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                          const std::string& key) {
    GameObject* row = Kit::Placed(name, parent, position, size);
    auto* button = Kit::Button("Button", row->GetTransform(), {0, 0}, size);
    ButtonText(button, size, key);
    return row->AddComponent<RowView>();
}

} // namespace

// From the music row down, row centres step by 58: the audio block at 216 puts its two rows at 245
// and 187, then come 129, 71, 13, -45, -103, -161 and -219. A row added in between means moving
// all those below it, within a page that ends at -280.
GameObject* BuildSettingsTab(Transform* parent) {
    GameObject* page = Kit::Placed("SettingsTab", parent, {0, 0}, {PageWidth, 560});
    page->AddComponent<Engine::Gui::Image>()->SetColor({0.96f, 0.96f, 0.98f, 1});
    Transform* content = page->GetTransform();

    GameObject* audio = Kit::Placed("Audio", content, {0, 216}, {PageWidth - 40, 2 * RowPitch});
    SwitchRow<Rows::MusicControlComponent>("Music", audio->GetTransform(), RowPitch / 2, "SETTING_MUSIC");
    SwitchRow<Rows::SoundEffectControlComponent>("Sound", audio->GetTransform(), -RowPitch / 2, "SETTING_SOUND");
    audio->AddComponent<Rows::AudioSettingsComponent>();

    GameObject* bind = Kit::Placed("BindAccount", content, {0, 129}, {PageWidth - 40, RowHeight});
    SwitchRow<Rows::BindFacebookComponent, Common::SpriteEnhancedSwitchButton>("BindFacebook", bind->GetTransform(), 0,
                                                                               "SETTING_FACEBOOK");
    bind->AddComponent<Rows::BindAccountComponent>();

    GameObject* language = Row("Language", content, 71, "SETTING_LANGUAGE");
    // Can be added before its entries exist, because the loop below puts them into its list
    // directly. The order of locales is thus also the order of display.
    auto* languages = language->AddComponent<SharedRows::LanguageComponent>();
    const std::pair<const char*, const char*> locales[] = {{"fr_FR", "LANGUAGE_FRENCH"}, {"en_US", "LANGUAGE_ENGLISH"}};
    float x = 120;
    for (const auto& [locale, key] : locales) {
        GameObject* entry = Kit::Placed(std::string("Locale_") + locale, language->GetTransform(), {x, 0}, {160, 44});
        entry->AddComponent<Engine::Gui::Image>()->SetColor({0.85f, 0.87f, 0.92f, 1});
        // The text box spans -48 to 76 within the entry, to the right of the check mark, which
        // ends at -55.
        auto* name = Localized(Kit::Label("Label", entry->GetTransform(), {14, 0}, {124, 44}), key);
        name->SetFontSize(ButtonTextSize);
        name->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
        GameObject* check = Kit::Placed("Check", entry->GetTransform(), {-64, 0}, {18, 18});
        check->AddComponent<Engine::Gui::Image>()->SetColor(Kit::ButtonColor);
        check->AddComponent<Com::Ombrix::View::ToggleCheckMark>();
        // On the same object as the row view, which asks for its toggle with GetComponent.
        entry->AddComponent<Com::Ombrix::View::EnhancedToggle>();
        auto* row = entry->AddComponent<SharedRows::ChangeLanguageComponent>();
        row->_locale = locale;
        languages->_languageComponent.emplace_back(row);
        // Entries are 160 wide, so steps of 170 leave 10 between them; the centres are 120 and
        // 290.
        x += 170;
    }

    SwitchRow<Rows::RelevantAdsComponent>("RelevantAds", content, 13, "SETTING_RELEVANT_ADS");
    SwitchRow<SharedRows::NotificationControlComponent>("Notification", content, -45, "SETTING_NOTIFICATION");

    // The providers' buttons start where the caption's box ends.
    GameObject* switchAccount = Row("SwitchAccount", content, -103, "SETTING_SWITCH_ACCOUNT");
    Transform* providers = switchAccount->GetTransform();
    // Centres 130 apart with a width of 120 leave gaps of 10: the first button covers -50 to 70,
    // the second 80 to 200 and the third 210 to 330.
    ButtonRow<Rows::SwitchOmbrixComponent>("SwitchOmbrix", providers, {10, 0}, {120, 44}, "SETTING_SWITCH_EMAIL");
    ButtonRow<Rows::SwitchFacebookComponent>("SwitchFacebook", providers, {140, 0}, {120, 44}, "SETTING_SWITCH_FACEBOOK");
    ButtonRow<Rows::SwitchGoogleComponent>("SwitchGoogle", providers, {270, 0}, {120, 44}, "SETTING_SWITCH_GOOGLE");
    // Shares the place of the Google button, so only one of the two may be on. It is switched off
    // here already, and SwitchAccountComponent::Show does so again; its OnInit finds the row even
    // while it is off.
    ButtonRow<Rows::SwitchGameCenterComponent>("SwitchGameCenter", providers, {270, 0}, {120, 44}, "SETTING_SWITCH_APPLE")
        ->GetGameObject()
        ->SetActive(false);
    switchAccount->AddComponent<Rows::SwitchAccountComponent>();

    GameObject* contact = Kit::Placed("Contact", content, {0, -161}, {PageWidth - 40, RowHeight});
    // The fan page view sits on its button, as its ButtonOnOwnObject returns true; rules and
    // report need the wrapped form. At 220 wide and 240 apart, the three leave gaps of 20.
    ButtonRow<Rows::FanpageComponent>("Fanpage", contact->GetTransform(), {-240, 0}, {220, 44}, "SETTING_FANPAGE");
    WrappedButtonRow<Rows::RulesComponent>("Rules", contact->GetTransform(), {0, 0}, {220, 44}, "SETTING_RULES");
    WrappedButtonRow<Rows::ReportComponent>("Report", contact->GetTransform(), {240, 0}, {220, 44}, "SETTING_REPORT");
    contact->AddComponent<Rows::ContactComponent>();

    WrappedButtonRow<Rows::PrivacyComponent>("Privacy", content, {-130, -219}, {240, 46}, "SETTING_PRIVACY");
    WrappedButtonRow<Rows::TermOfServiceComponent>("TermOfService", content, {130, -219}, {240, 46}, "SETTING_TERMS");

    // Added once the whole page stands, so that any search through its children meets finished
    // rows.
    page->AddComponent<SettingsTab>();
    return page;
}

} // namespace Com::Ombrix::Dornvale::View::Popup::UserProfile::Dornvale
