# Device, connectivity and sign-in helpers.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AppLauncherHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceIndentifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmotionHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacebookHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FullscreenHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoogleHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InternetHelper.cpp)
dornvale_product_libs(platform_services platform_net platform_gui)
