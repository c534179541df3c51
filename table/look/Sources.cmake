# What the tables and bets look like: chip icons, backgrounds, scores and the table's pictures.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleGameUIConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableLook.cpp)
