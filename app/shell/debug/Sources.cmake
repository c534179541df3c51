# The test-mode overlay, the frame report, the test buttons and the connection icon.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/Debuggg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HFPS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkStatus.cpp)
