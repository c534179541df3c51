# The analytics event catalogue, over the analytics, attribution and Android-bridge stand-ins.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserProperty.cpp)
