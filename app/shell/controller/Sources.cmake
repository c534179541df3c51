# The application controller.
dornvale_sources(${CMAKE_CURRENT_LIST_DIR}/Controller.cpp)
