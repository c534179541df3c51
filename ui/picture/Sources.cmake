# Player pictures, server pictures and their loading icons.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DownloadableImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PicturePrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerAvatar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialAvatars.cpp)
