# The push modules: the game server's notices handed to the REST modules of their features.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/AdminMessageManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AvatarManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreditManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiftManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeagueManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PiggyBankManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromotionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuestManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurpriseManager.cpp)
