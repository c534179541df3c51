# The ads value of the analytics settings.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AdsECPM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsService.cpp)
