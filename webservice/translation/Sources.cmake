# The interface texts of one locale, for the language manager.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/TranslationRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TranslationService.cpp)
