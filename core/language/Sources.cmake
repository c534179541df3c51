# Translations: the language manager, its cache folder and the contract of localized texts.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/LanguageManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFormat.cpp)
