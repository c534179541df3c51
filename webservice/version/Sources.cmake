# The version check.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/VersionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionService.cpp)
