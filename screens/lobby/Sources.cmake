# The lobby's popups with their builders.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/popup/AccountPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/ConfirmationPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/DornvaleCreateTablePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/DornvaleWaitingPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/HelpPopupPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/LoadingPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/LobbyPopupPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/LoginPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/MessagePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/PasswordPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/PopupText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/ReportPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/TutorialPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup/WaitingRows.cpp)

# The lobby: its bet records, the bet carousel with its lock widgets, the main menu, the bars,
# badges and offer widgets, the automatic home-screen popups and the scene that holds them; the arena
# panel, shown only where the arena modules are registered.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ArenaLobbyWidgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseGameMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BetLocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleBetPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleIntro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMenuSelect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyBadges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyBars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupShowHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromotionWidgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchColorImageComponent.cpp)
