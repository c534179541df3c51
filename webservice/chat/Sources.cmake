# The chat's preset sentences and the server's mute flag.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ChatManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatService.cpp)
