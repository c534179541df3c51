# The Dornvale table: its card layer.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleCardManager.cpp)
