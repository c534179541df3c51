# The player's chips, rubies and VIP flag.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/CreditManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreditRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreditService.cpp)
