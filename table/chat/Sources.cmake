# Table chat: the chat panel with its emoticons and preset sentences, the bubbles at the seats, and
# the friend-invitation panel.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/InGameChat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IngameInviteFriend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationChatManager.cpp)
