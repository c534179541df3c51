# The server's challenge: its record, calls and module (built, not registered).
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ChallengeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChallengeRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChallengeService.cpp)
