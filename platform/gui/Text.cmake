set(GUI_TEXT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text/RichTextLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/ShownText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/TextGraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text/TextLayout.cpp)
