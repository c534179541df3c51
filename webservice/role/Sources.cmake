# The player's roles.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/RoleInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleService.cpp)
