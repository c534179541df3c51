# The daily-login reward cycle and its streak rescue.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DailyLoginInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyLoginManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyLoginService.cpp)
