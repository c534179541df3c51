# The test-mode overlay.
dornvale_sources(${CMAKE_CURRENT_LIST_DIR}/HFPS.cpp)
