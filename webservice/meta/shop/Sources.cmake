# The shop's packages.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopService.cpp)
