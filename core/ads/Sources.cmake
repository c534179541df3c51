# The ads adapters.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AdsAdapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MozooAdapter.cpp)
