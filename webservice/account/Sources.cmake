# The own account, other players' profiles and the social-account link.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AccountManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AccountService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BindAccountManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Profile.cpp)
