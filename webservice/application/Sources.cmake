# The application settings and configuration kept on the server.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationService.cpp)
