# Table chat: the chat panel with its emoticons and preset sentences, and the bubbles at the seats.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/InGameChat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationChatManager.cpp)
