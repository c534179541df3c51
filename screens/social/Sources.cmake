# The messenger popup with its panels, bubbles, emoticon pickers, friends tab and gifts, and its prefabs.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/messenger/ChatMessageItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/ContactPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/EmoticonPickers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/FriendTab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/GiftComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/MessagePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/MessengerPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/MessengerPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messenger/OptionPanel.cpp)

# The inbox with its notification and news pages, the in-app toasts, and their prefabs.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/inbox/InboxPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/InboxRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/News.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/NotificationPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/SocialPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toast/NotificationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toast/Toasts.cpp)

# The profile popup with its profile page, friend actions and statistics.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/profile/FriendComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile/ProfilePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile/StatComponents.cpp)

# The avatar, name and gender choice popups.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/choice/SelectAvatarPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/choice/UpdateProfilePopup.cpp)

# The rating, feedback and minigames popups.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/feedback/FeedbackPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feedback/MinigamesPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feedback/RatingPopup.cpp)
