# The environment endpoints, links and SDK keys: build settings, handed to the code through the
# generated header core/config/BuildSettings.h. Override any of them with -D at configure time.

set(DORNVALE_SFS_HOST_PROD "game.dornvale.example" CACHE STRING "Game server host, production")
set(DORNVALE_SFS_HOST_TEST "game-test.dornvale.example" CACHE STRING "Game server host, test")
set(DORNVALE_WS_HOST_PROD "https://api.dornvale.example/v1" CACHE STRING "REST base URL, production (ends in /v1)")
set(DORNVALE_WS_HOST_TEST "https://api-test.dornvale.example/v1" CACHE STRING "REST base URL, test (ends in /v1)")
set(DORNVALE_IMAGE_HOST_PROD "https://img.dornvale.example" CACHE STRING "Image host, production")
set(DORNVALE_IMAGE_HOST_TEST "https://img-test.dornvale.example" CACHE STRING "Image host, test")
set(DORNVALE_ASSET_HOST "https://cdn.dornvale.example" CACHE STRING "Asset (content-delivery) host")
set(DORNVALE_MAKER_SITE "https://www.ombrix.example" CACHE STRING "The maker's web site (privacy and terms pages)")
set(DORNVALE_REPORT_EMAIL "support@dornvale.example" CACHE STRING "Support e-mail address")
set(DORNVALE_SOCIAL_CONTACT_URL "https://messages.social.example/ombrix" CACHE STRING
    "The maker's page on the social network's messaging service")
set(DORNVALE_SOCIAL_GRAPH_HOST "https://graph.social.example" CACHE STRING
    "The social network's public graph host (profile pictures), without a trailing /")
set(DORNVALE_IOS_STORE_ID "1234567890" CACHE STRING "The product's numeric id in the other mobile platform's store")
set(DORNVALE_ANDROID_PACKAGE "com.ombrix.dornvale" CACHE STRING "Application identifier (package name)")
set(DORNVALE_ATTRIBUTION_KEY "Kt47wQzrLm2VbN8cHyD3jf" CACHE STRING "Attribution developer key: 22 letters and digits")
set(DORNVALE_ADS_APP_KEY "RJK-3B51C07E6A29" CACHE STRING "Ads application key: AAA-XXXXXXXXXXXX (hexadecimal capitals)")
set(DORNVALE_TEST_MODE_ON_TEXT "Swap Up Beta Flag" CACHE STRING "Typed as the login e-mail: switches to the test environment")
set(DORNVALE_TEST_MODE_OFF_TEXT "Swap Out Beta Flag" CACHE STRING "Typed as the login e-mail: switches to production")
set(DORNVALE_PRIVATE_TABLE_PASSWORD "qamtu" CACHE STRING "Shared password of private tables with a friend: five lower-case letters")

foreach(setting DORNVALE_WS_HOST_PROD DORNVALE_WS_HOST_TEST)
  if(NOT ${setting} MATCHES "/v1$")
    message(FATAL_ERROR "${setting} must end in /v1")
  endif()
endforeach()
string(LENGTH "${DORNVALE_ATTRIBUTION_KEY}" attribution_key_length)
if(NOT DORNVALE_ATTRIBUTION_KEY MATCHES "^[A-Za-z0-9]+$" OR NOT attribution_key_length EQUAL 22)
  message(FATAL_ERROR "DORNVALE_ATTRIBUTION_KEY must be 22 letters and digits")
endif()
string(LENGTH "${DORNVALE_ADS_APP_KEY}" ads_key_length)
if(NOT DORNVALE_ADS_APP_KEY MATCHES "^[A-Z][A-Z][A-Z]-[0-9A-F]+$" OR NOT ads_key_length EQUAL 16)
  message(FATAL_ERROR "DORNVALE_ADS_APP_KEY must be three capitals, a hyphen and 12 hexadecimal capitals")
endif()

if(NOT DORNVALE_PRIVATE_TABLE_PASSWORD MATCHES "^[a-z][a-z][a-z][a-z][a-z]$")
  message(FATAL_ERROR "DORNVALE_PRIVATE_TABLE_PASSWORD must be five lower-case letters")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/core/config/BuildSettings.h @ONLY)
add_library(dornvale_build_settings INTERFACE)
target_include_directories(dornvale_build_settings INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/generated)
dornvale_product_libs(dornvale_build_settings)
