dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/MessageCount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabGroup.cpp)
