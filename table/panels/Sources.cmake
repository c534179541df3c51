# The panels shown at the table.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/JackpotViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayGameComponent.cpp)
