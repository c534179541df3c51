# The social-account link, the own social-network id and the social network's picture addresses.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/FacebookAvatarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacebookManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacebookRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacebookService.cpp)
