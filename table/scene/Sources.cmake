# The table scene: its root view, the in-table widget base and its small components, the seat views
# and the player card.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/BaseInGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabelFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeatArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetIngame.cpp)
