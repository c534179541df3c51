dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/Emoticons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Painting.cpp)
