# The social screens and their prefabs.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/inbox/InboxPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/InboxRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/News.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/NotificationPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inbox/SocialPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toast/NotificationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toast/Toasts.cpp)
