# The inbox's admin messages.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AdminMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdminMessageManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdminMessageService.cpp)
