# Problem reports mailed to the service's administrators.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/MailManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailService.cpp)
