# The surprise items sent at the table: their list per category, buying, and the table's announcements.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/Surprise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurpriseManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurpriseService.cpp)
