# The slot-machine mini-game.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/SlotManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotService.cpp)
