# Translations.
dornvale_sources(${CMAKE_CURRENT_LIST_DIR}/LanguageManager.cpp)
