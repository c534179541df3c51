# Local reminders, the push token hand-over, the store-rating rule and object pools.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/LocalNotificationHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PushNotificationHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateHelper.cpp)
