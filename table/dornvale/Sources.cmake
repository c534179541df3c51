# The Dornvale table: its card layer, controls, seats and controller, and the helpers its notices use.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleCardItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleCardManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleCardMotions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleCardPlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleEndRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvalePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleScorePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleTablePrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameControlButton.cpp)
