# The cards of the table: their pictures, their view with its animation queue, and their manager.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/CardItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardsSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CardTween.cpp)
