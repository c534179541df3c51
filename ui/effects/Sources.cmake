# Chip effects and particles: the chip-gain panel and its queue, floating labels, bubbles, the colour dimmer.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ColorGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreditEffectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Particles.cpp)
