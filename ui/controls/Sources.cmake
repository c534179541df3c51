# The controls: buttons, toggles and switches, text inputs, the drop-down list, the select boxes, the pager
# and the slider.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedDropdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedSelectBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedSwitchButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnhancedToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabelButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PagerPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteEnhancedSwitchButton.cpp)
