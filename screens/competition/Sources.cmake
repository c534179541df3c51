# The competition and reward popups and their prefabs.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ArenaPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChallengePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CompetitionPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyLoginViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InGameSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InGameSlotPrefab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeaguePrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeagueShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeagueViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestBoost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotReward.cpp)

# The arena popup with its tabs and prize ladder.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/arena/ArenaLeaderboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arena/ArenaPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arena/ArenaPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arena/ArenaPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arena/ArenaRewardWidgets.cpp)
