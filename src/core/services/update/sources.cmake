# Sources of this area; paths relative to this file.

# The update server addresses, the build-time access token and the release-signing public keys are
# build settings. Left empty, the program builds and runs but never finds an update.
set(QUORVEL_UPDATES_PRIMARY_URL "" CACHE STRING "Default update server base URL (https://host/v1/apps/ferl)")
set(QUORVEL_UPDATES_FALLBACK_URL "" CACHE STRING "Fallback update server base URL")
set(QUORVEL_UPDATES_TOKEN "" CACHE STRING "Build-time bearer token for the update server")
set(QUORVEL_RELEASE_PUBLIC_KEY_1 "" CACHE STRING "Trusted Ed25519 release key, 64 lower-case hex digits")
set(QUORVEL_RELEASE_PUBLIC_KEY_2 "" CACHE STRING "Second trusted Ed25519 release key, 64 lower-case hex digits")
mark_as_advanced(QUORVEL_UPDATES_TOKEN)

foreach(setting QUORVEL_UPDATES_PRIMARY_URL QUORVEL_UPDATES_FALLBACK_URL QUORVEL_UPDATES_TOKEN
                QUORVEL_RELEASE_PUBLIC_KEY_1 QUORVEL_RELEASE_PUBLIC_KEY_2)
    string(REPLACE "\\" "\\\\" escaped "${${setting}}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    set(${setting}_ESCAPED "${escaped}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/UpdateBuildConfig.h.in
               ${PROJECT_BINARY_DIR}/generated/core/services/update/UpdateBuildConfig.h @ONLY)

# The version manifest travels inside the binary as a Qt resource, written from the project
# version at configure time, so the running program always knows the version it was built as.
configure_file(${PROJECT_SOURCE_DIR}/assets/version.yaml.in ${PROJECT_BINARY_DIR}/generated/assets/version.yaml @ONLY)
qt_add_resources(quorvel_core "quorvel_version_manifest"
    PREFIX "/quorvel"
    BASE "${PROJECT_BINARY_DIR}/generated/assets"
    FILES "${PROJECT_BINARY_DIR}/generated/assets/version.yaml"
)

target_sources(quorvel_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/UpdateTypes.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateResults.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateInfo.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateState.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionUtils.h
    ${CMAKE_CURRENT_LIST_DIR}/VersionUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseManifest.h
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseManifest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseSignature.h
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseSignature.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AsyncGate.h
    ${CMAKE_CURRENT_LIST_DIR}/AsyncGate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppVersion.h
    ${CMAKE_CURRENT_LIST_DIR}/AppVersion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseAsset.h
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseAsset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateEndpoints.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateEndpoints.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateKeyResolver.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateKeyResolver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateSecurityContext.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateSecurityContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateHttpExchange.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateHttpExchange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateHttpClient.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateHttpClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateDownloadSink.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateDownloadSink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateCheckFailure.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateCheckFailure.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateChecker.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateChecker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateDownloadsFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateDownloadsFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateInstaller.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateInstaller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdatePollingService.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdatePollingService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateService.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateNetworkErrors.h
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseNotes.h
    ${CMAKE_CURRENT_LIST_DIR}/ReleaseNotes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UpdateTexts.h
    ${CMAKE_CURRENT_LIST_DIR}/UpdateTexts.cpp
    ${PROJECT_BINARY_DIR}/generated/core/services/update/UpdateBuildConfig.h
)
