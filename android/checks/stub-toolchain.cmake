# Stands in for the NDK's toolchain file on a machine without the NDK, to
# configure (never build) the game's CMake files the way a phone build does:
# it says ANDROID as the NDK's file does, keeps the host's compilers, and once
# the top folder is configured checks that the result is the phone's: the
# game's shared library with the Android half, and none of the desktop parts.
#
#   cmake -S . -B build-android-check -DCMAKE_TOOLCHAIN_FILE=android/checks/stub-toolchain.cmake
set(ANDROID TRUE)
set(ANDROID_ABI arm64-v8a)
set(ANDROID_PLATFORM android-19)

function(skyrift_check_phone_configuration)
  set(faults "")
  foreach(desktop_part skyrift_server skyrift_server_core skyrift_assets skyrift_toolkit skyrift_autoplay
          skyrift_java_half skyrift_android engine_tests game_tests scenario_tests fuzz_all)
    if(TARGET ${desktop_part})
      list(APPEND faults "the desktop part ${desktop_part} is configured")
    endif()
  endforeach()
  get_property(folders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  foreach(desktop_folder bench content fuzz server tests tools)
    if("${CMAKE_SOURCE_DIR}/${desktop_folder}" IN_LIST folders)
      list(APPEND faults "the desktop folder ${desktop_folder}/ is configured")
    endif()
  endforeach()
  foreach(option SKYRIFT_BUILD_TESTS SKYRIFT_BUILD_BENCH SKYRIFT_BUILD_CONTENT SKYRIFT_FUZZ SKYRIFT_SANITIZE)
    if(${option})
      list(APPEND faults "${option} is on")
    endif()
  endforeach()
  if(NOT TARGET skyrift)
    list(APPEND faults "there is no game library")
  else()
    get_target_property(game_type skyrift TYPE)
    if(NOT game_type STREQUAL "SHARED_LIBRARY")
      list(APPEND faults "the game is a ${game_type}, not the shared library SDL's activity loads")
    endif()
  endif()
  get_target_property(platform_sources skyrift_game SOURCES)
  if(NOT platform_sources MATCHES "platform/android/AndroidNativeBridge.cpp"
     OR platform_sources MATCHES "platform/desktop/")
    list(APPEND faults "the game does not link the Android half alone: ${platform_sources}")
  endif()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "phone configuration check:\n  ${text}")
  endif()
  message(STATUS "phone configuration check: the game's shared library with the Android half, no desktop parts")
endfunction()

# The toolchain file is read more than once, and again for every compiler
# check in a scratch project of its own: the game's top folder gets one check.
get_property(check_deferred GLOBAL PROPERTY SKYRIFT_PHONE_CHECK_DEFERRED)
if(NOT check_deferred AND EXISTS ${CMAKE_SOURCE_DIR}/engine/CMakeLists.txt
   AND EXISTS ${CMAKE_SOURCE_DIR}/android/checks)
  set_property(GLOBAL PROPERTY SKYRIFT_PHONE_CHECK_DEFERRED TRUE)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyrift_check_phone_configuration)
endif()
