# Text widgets: localized texts, countdowns, animated numbers and chat texts.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Countdowns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizeTexts.cpp)
