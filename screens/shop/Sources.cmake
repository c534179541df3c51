# The shop popups and their prefabs.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleShopItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DornvaleShopPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoMoneyPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PiggyBankPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PromotionPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartTotemPopup.cpp)

# The avatar shop popup and its parts.
dornvale_sources(
  ${CMAKE_CURRENT_LIST_DIR}/avatar/AvatarCartBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/AvatarColorBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/AvatarEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/AvatarShopItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/AvatarShopPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/AvatarShopPopupBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/AvatarShopPrefabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/DornvaleAvatarCartBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/DornvaleAvatarShopItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/avatar/DornvaleAvatarShopPopup.cpp)
