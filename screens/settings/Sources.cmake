# The settings page of the profile popup, its rows and its builder.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/SettingsComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageButton.cpp)

# The general family of the rows with its own tab; the scene uses the product's.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/GeneralSettingsComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneralSettingsTab.cpp)
