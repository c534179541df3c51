# The lobby: its bet records, the bet carousel with its lock widgets.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/BetLocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleBetPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMenuSelect.cpp)
