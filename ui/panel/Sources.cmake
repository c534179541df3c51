# Panels: the draggable notice card, swipe detection, switching pages and pop-out panels.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DragablePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedSwipeEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmallPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchingPanel.cpp)
