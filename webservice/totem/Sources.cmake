# The free chip reward.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/Totem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TotemManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TotemService.cpp)
