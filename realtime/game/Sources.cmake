# The card-game module: the base every card game builds on, and the Dornvale game on it with its
# records and seats.

dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/common/BaseGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/BasePlayerInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/CommandBatchMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/common/GameMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dornvale/DornvaleGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dornvale/DornvaleMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dornvale/DornvalePlayerInfo.cpp)
