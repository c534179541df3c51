/*
 * Numbers the popups and turns each number into its name through a constexpr switch that needs no
 * table or allocation. The enum and the switch are kept in step by hand: a popup added to one
 * needs its line in the other.
 */
#pragma once

namespace Com::Ombrix::View {

// The popups, by the name each answers to.
enum class PopupName : int {
    // Also what a value-initialised PopupName{} holds. Values are written out, so inserting or
    // reordering an enumerator does not renumber the others.
    None = 0,
    NoInternet = 1,
    CreateTable = 2,
    Waiting = 3,
    Profile = 4,
    Message = 5,
    NoMoney = 6,
    Shop = 7,
    Report = 8,
    Confirmation = 9,
    Login = 10,
    Loading = 11,
    ForgetPassword = 12,
    StartTotem = 13,
    Tutorial = 14,
    ChangePassword = 15,
    NewVersion = 16,
    Rating = 17,
    AvatarShop = 18,
    News = 19,
    ArenaMatchReady = 20,
    Arena = 21,
    ArenaRetire = 22,
    Promotion = 23,
    // Separate from NoInternet (1): each has its own number and name, and swapping them compiles
    // without complaint.
    NoConnection = 24,
    Messenger = 25,
    UpdateProfile = 26,
    Inbox = 27,
    League = 28,
    LeagueReward = 29,
    SwitchAccount = 30,
    Consent = 31,
    Slot = 32,
    Quest = 33,
    Minigames = 34,
    PiggyBank = 35,
    Home = 36,
    Challenge = 37,
    Feedback = 38,
    SelectAvatar = 39,
    // The highest value in use, again distinct from a similar name, Report (8). A new popup can
    // take 41 without disturbing the rest.
    ReportPlayer = 40,
};

// The enumerator's name, as the log writes it.
constexpr const char* ToString(PopupName name) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a popup missing here. The results are string literals, valid for the whole run and not to be
    // freed.
    switch (name) {
    case PopupName::None: return "None";
    case PopupName::NoInternet: return "NoInternet";
    case PopupName::CreateTable: return "CreateTable";
    case PopupName::Waiting: return "Waiting";
    case PopupName::Profile: return "Profile";
    case PopupName::Message: return "Message";
    case PopupName::NoMoney: return "NoMoney";
    case PopupName::Shop: return "Shop";
    case PopupName::Report: return "Report";
    case PopupName::Confirmation: return "Confirmation";
    case PopupName::Login: return "Login";
    case PopupName::Loading: return "Loading";
    case PopupName::ForgetPassword: return "ForgetPassword";
    case PopupName::StartTotem: return "StartTotem";
    case PopupName::Tutorial: return "Tutorial";
    case PopupName::ChangePassword: return "ChangePassword";
    case PopupName::NewVersion: return "NewVersion";
    case PopupName::Rating: return "Rating";
    case PopupName::AvatarShop: return "AvatarShop";
    case PopupName::News: return "News";
    case PopupName::ArenaMatchReady: return "ArenaMatchReady";
    case PopupName::Arena: return "Arena";
    case PopupName::ArenaRetire: return "ArenaRetire";
    case PopupName::Promotion: return "Promotion";
    case PopupName::NoConnection: return "NoConnection";
    case PopupName::Messenger: return "Messenger";
    case PopupName::UpdateProfile: return "UpdateProfile";
    case PopupName::Inbox: return "Inbox";
    case PopupName::League: return "League";
    case PopupName::LeagueReward: return "LeagueReward";
    case PopupName::SwitchAccount: return "SwitchAccount";
    case PopupName::Consent: return "Consent";
    case PopupName::Slot: return "Slot";
    case PopupName::Quest: return "Quest";
    case PopupName::Minigames: return "Minigames";
    case PopupName::PiggyBank: return "PiggyBank";
    case PopupName::Home: return "Home";
    case PopupName::Challenge: return "Challenge";
    case PopupName::Feedback: return "Feedback";
    case PopupName::SelectAvatar: return "SelectAvatar";
    case PopupName::ReportPlayer: return "ReportPlayer";
    }
    // Reached only by a value without a case, such as static_cast<PopupName>(41). The result is
    // empty rather than null, so it can still be made into a std::string, and it differs from
    // "None", which stands for a real enumerator.
    return "";
}

} // namespace Com::Ombrix::View
