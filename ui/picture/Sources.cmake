# Player pictures: game avatars, social-network pictures, the switch between them, bot images.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/PlayerAvatar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialAvatars.cpp)
