# Engine helpers: the back-key test, widget point conversions, colour forms.
dornvale_sources(${CMAKE_CURRENT_LIST_DIR}/EngineHelper.cpp)
