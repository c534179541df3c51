# The competition and reward popups and their prefabs.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/CompetitionPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotPopup.cpp)
