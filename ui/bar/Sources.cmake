# The lobby's bottom button bar base and the avatar-shop entry button.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/BottomBar.cpp)
