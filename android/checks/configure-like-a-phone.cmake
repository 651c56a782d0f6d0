# Configures the project with the stub toolchain in BUILD_DIR and passes only
# when the configuration succeeds and its phone check ran and passed.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DGENERATOR=Ninja -P configure-like-a-phone.cmake
file(REMOVE_RECURSE ${BUILD_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
          -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/android/checks/stub-toolchain.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the phone configuration failed")
endif()
if(NOT output MATCHES "phone configuration check: the game's shared library with the Android half")
  message(FATAL_ERROR "the phone configuration check did not run")
endif()
