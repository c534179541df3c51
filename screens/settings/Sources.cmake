# The settings page of the profile popup, its rows and its builder.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/SettingsComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTab.cpp)
