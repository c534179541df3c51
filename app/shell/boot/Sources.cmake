# The boot scene's loader.
dornvale_sources(${CMAKE_CURRENT_LIST_DIR}/DetectDevice.cpp)
