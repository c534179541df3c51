# The friend list, the friend requests and their operations.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/FriendManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendService.cpp)
