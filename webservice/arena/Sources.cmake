# The arena competitions: records, calls and the module (built, not registered).
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ArenaManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArenaRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArenaService.cpp)
