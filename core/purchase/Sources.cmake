# The store purchase component and its receipt helper.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AppPurchase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaymentHelper.cpp)
