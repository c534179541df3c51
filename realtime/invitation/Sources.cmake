# Game invitations between players.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/InvitationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InvitationRecords.cpp)
