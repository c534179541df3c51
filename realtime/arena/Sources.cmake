# The game server's arena commands (built, not registered).
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ArenaManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArenaMessages.cpp)
