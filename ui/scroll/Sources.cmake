# The recycling scroll view and its helpers.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedLayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedScroll.cpp)
