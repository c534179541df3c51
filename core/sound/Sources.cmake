# Sound and music.
dornvale_sources(${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp)
dornvale_product_libs(platform_tween)
