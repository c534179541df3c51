# The piggy bank.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/PiggyBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PiggyBankManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PiggyBankService.cpp)
