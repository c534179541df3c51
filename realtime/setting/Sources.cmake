# The game-setting and game-history modules: the catalogue's pushed changes and the last game's result.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleGameHistoryManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleGameSettingManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHistoryManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSettingManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSettingMessages.cpp)
