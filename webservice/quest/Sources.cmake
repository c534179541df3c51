# Quests and quest boosters.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/QuestManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestService.cpp)
