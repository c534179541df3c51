dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleLoadingBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.cpp)
