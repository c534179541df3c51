# The game catalogue (the table module looks its bets up in it).

set(WEBSERVICE_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameService.cpp)

dornvale_sources(${WEBSERVICE_GAME_SOURCES})
