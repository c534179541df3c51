# The own account and other players' profiles.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AccountManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Profile.cpp)
