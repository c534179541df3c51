# The local block list of muted players.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/BlockManager.cpp)
