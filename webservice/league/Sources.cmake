# The leagues, and the ruby item shop shown as a tab of the league popup (built, not registered).
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/LeagueManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeagueRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeagueService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item/ItemManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item/ItemRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/item/ItemService.cpp)
