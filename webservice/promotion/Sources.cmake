# The chip offers: shop promotions, popup offers and the special offer.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/PromotionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromotionPackage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromotionService.cpp)
