dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/LeagueMedal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageCount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PiggyBankWidget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetPrefabs.cpp)
