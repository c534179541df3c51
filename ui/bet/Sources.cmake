# Bet selection: the small bet chooser with its cards, and the shared bet texts and button sprites.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/BetSelectBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleUIUtils.cpp)
