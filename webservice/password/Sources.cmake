# Password recovery by e-mail.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/PasswordManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasswordService.cpp)
