# Splash and decorations: the splash effect and picture, the snow, the logo, spinning objects.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/Splash.cpp)
