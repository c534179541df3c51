# The player's game statistics and online time, and other players' statistics on demand.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsService.cpp)
