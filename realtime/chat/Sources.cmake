# The real-time chat: the messenger's public room, private conversations, table messages, moderation.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ChatManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatRecords.cpp)
