# The inbox's news.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/News.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewsService.cpp)
