/*
 * Ties string names to the builder functions of the social screens, and separately lists the names
 * of those that are popups. Both functions spell the names out by hand, so a popup added or
 * renamed in one must be changed in the other.
 */
#include "screens/social/inbox/SocialPrefabs.h"

#include "screens/social/choice/SelectAvatarPopup.h"
#include "screens/social/choice/UpdateProfilePopup.h"
#include "screens/social/feedback/FeedbackPopup.h"
#include "screens/social/feedback/MinigamesPopup.h"
#include "screens/social/feedback/RatingPopup.h"
#include "screens/social/inbox/InboxPopup.h"
#include "screens/social/inbox/News.h"
#include "screens/social/profile/ProfilePopup.h"
#include "screens/social/toast/Toasts.h"

#include "platform/engine/Prefab.h"

namespace Com::Ombrix::View::Popup {

void RegisterSocialPrefabs() {
    Engine::Prefabs::Register(Engine::Prefab("InboxPopup", Inbox::BuildInboxPopup));
    Engine::Prefabs::Register(Engine::Prefab("NewsPopup", Inbox::News::BuildNewsPopup));
    Engine::Prefabs::Register(Engine::Prefab("ProfilePopup", Profile::BuildProfilePopup));
    // The one name registered here that SocialPopupPrefabs leaves out, because it is a manager and
    // not a popup.
    Engine::Prefabs::Register(Engine::Prefab("NotificationManager", Notification::BuildNotificationManager));
    Engine::Prefabs::Register(Engine::Prefab("SelectAvatarPopup", SelectAvatar::BuildSelectAvatarPopup));
    Engine::Prefabs::Register(Engine::Prefab("UpdateProfilePopup", BuildUpdateProfilePopup));
    Engine::Prefabs::Register(Engine::Prefab("RatingPopup", BuildRatingPopup));
    Engine::Prefabs::Register(Engine::Prefab("FeedbackPopup", Report::BuildFeedbackPopup));
    Engine::Prefabs::Register(Engine::Prefab("MinigamesPopup", Inbox::BuildMinigamesPopup));
}

// The vector is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& SocialPopupPrefabs() {
    static const std::vector<std::string> names{"InboxPopup", "NewsPopup", "ProfilePopup",
                                                "SelectAvatarPopup", "UpdateProfilePopup",
                                                "RatingPopup", "FeedbackPopup", "MinigamesPopup"};
    return names;
}

} // namespace Com::Ombrix::View::Popup
