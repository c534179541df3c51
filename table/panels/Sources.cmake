# The panels shown at the table.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ArenaComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EndGamePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JackpotViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayGameComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotTableParts.cpp)
