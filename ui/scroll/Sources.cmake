# The recycling scroll view and its helpers, the carousels, the lazy grid and the scroll effects.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/CenterModeScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CenterScrollItemComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedLayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfinityScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LazyloadGridView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollPrefabs.cpp)
