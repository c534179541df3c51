# The Dornvale table: its card layer and the helpers its notices use.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleCardManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleUtils.cpp)
