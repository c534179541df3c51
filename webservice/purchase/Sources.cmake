# The purchase statistics for analytics and the web-payment form record.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/Be2billPaymentInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionStats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransactionService.cpp)
