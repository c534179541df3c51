# Chip gifts between friends.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/GiftManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiftRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiftService.cpp)
