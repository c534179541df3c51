# Layout and display components: the anchored row, the centred grid, the symmetric row, and the
# components that fit objects to screens and to other objects.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/Fitters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layouts.cpp)
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/LayerImage.cpp)
