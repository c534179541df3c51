# Surprise items at the table: the purchase sheet, its item list and the pictures that fly to seats.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/InGameSurprise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageSurprise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendSurpriseItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurprisePrefabs.cpp)
