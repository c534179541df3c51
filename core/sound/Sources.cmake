# Sound and music.
dornvale_sources(${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp)
