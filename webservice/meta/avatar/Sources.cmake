# The dressed-up avatar: its records and REST calls, the module and the cache of players' pictures.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AvatarCategory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AvatarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AvatarRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AvatarService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AvatarUrlCacheManager.cpp)
