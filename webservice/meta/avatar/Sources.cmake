# The avatar shop's genders and categories.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AvatarCategory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AvatarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AvatarService.cpp)
