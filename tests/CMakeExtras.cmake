# Extra test wiring that the per-area test executables cannot express.

# The JNI helper exercised from a real JVM: a Java driver loads a small native
# library built from the helper's sources and calls into it; the library
# calls the driver's static methods back. The library compiles the helper
# itself because the engine archive is not built position-independent.
if(SKYRIFT_HAVE_JNI)
  get_filename_component(SKYRIFT_JDK_HOME ${JAVA_INCLUDE_PATH} DIRECTORY)
  find_program(SKYRIFT_JAVAC javac HINTS ${SKYRIFT_JDK_HOME}/bin NO_DEFAULT_PATH)
  find_program(SKYRIFT_JAVA java HINTS ${SKYRIFT_JDK_HOME}/bin NO_DEFAULT_PATH)
endif()
if(SKYRIFT_HAVE_JNI AND SKYRIFT_JAVAC AND SKYRIFT_JAVA)
  set(jni_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/engine/jni)
  add_library(e2d_jni_probe SHARED
    ${jni_test_dir}/native/JniProbeNatives.cc
    ${CMAKE_SOURCE_DIR}/engine/jni/JniHelper.cpp
    ${CMAKE_SOURCE_DIR}/engine/base/Log.cpp)
  target_include_directories(e2d_jni_probe PRIVATE ${CMAKE_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
  target_link_libraries(e2d_jni_probe PRIVATE Threads::Threads)

  set(jni_classes ${CMAKE_CURRENT_BINARY_DIR}/jni_classes)
  set(jni_probe_java ${jni_test_dir}/java/e2d/jnitest/JniProbe.java)
  add_custom_command(
    OUTPUT ${jni_classes}/e2d/jnitest/JniProbe.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${jni_classes}
    COMMAND ${SKYRIFT_JAVAC} -d ${jni_classes} ${jni_probe_java}
    DEPENDS ${jni_probe_java}
    COMMENT "Compiling the JNI probe's Java driver")
  add_custom_target(e2d_jni_probe_classes ALL DEPENDS ${jni_classes}/e2d/jnitest/JniProbe.class)
  add_dependencies(e2d_jni_probe e2d_jni_probe_classes)

  add_test(NAME jni.JniProbe
    COMMAND ${SKYRIFT_JAVA} -Xcheck:jni -Djava.library.path=$<TARGET_FILE_DIR:e2d_jni_probe>
            -cp ${jni_classes} e2d.jnitest.JniProbe)
  # -Xcheck:jni reports misuse (an unchecked exception, a leaked reference)
  # as warnings; any of them is a fault in the helper.
  set_tests_properties(jni.JniProbe PROPERTIES TIMEOUT 120 FAIL_REGULAR_EXPRESSION "WARNING in native method;FAILED")
endif()

# The command-line scenarios run the real executables as a player would.
if(TARGET scenario_tests AND TARGET skyrift_autoplay AND TARGET skyrift_pattern_viewer)
  add_dependencies(scenario_tests skyrift skyrift_autoplay skyrift_pattern_viewer)
  target_compile_definitions(scenario_tests PRIVATE
    SKYRIFT_GAME_BINARY="$<TARGET_FILE:skyrift>"
    SKYRIFT_AUTOPLAY_BINARY="$<TARGET_FILE:skyrift_autoplay>"
    SKYRIFT_PATTERN_VIEWER_BINARY="$<TARGET_FILE:skyrift_pattern_viewer>")
endif()

# The message bridge from a real JVM: the game's native library with the
# Android half (JNI entry points) and the Java half of the bridge, driven by
# a Java test whose stand-in SDKs answer as the real ones would. The game and
# engine archives are not position-independent, so the library is compiled
# from their sources. Left out of sanitizer builds: the JVM would have to
# preload the sanitizer runtime to load an instrumented library.
if(SKYRIFT_HAVE_JNI AND SKYRIFT_JAVAC AND SKYRIFT_JAVA AND SKYRIFT_JAVA_HALF_DIR AND NOT SKYRIFT_SANITIZE)
  file(GLOB_RECURSE bridge_engine_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
  file(GLOB_RECURSE bridge_pattern_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/bulletml/*.cpp)
  add_library(skyrift_android_game SHARED ${bridge_engine_sources} ${bridge_pattern_sources}
    ${SKYRIFT_GAME_CORE_SOURCES} ${SKYRIFT_ANDROID_PLATFORM_SOURCES})
  set_target_properties(skyrift_android_game PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(skyrift_android_game PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src
    ${JNI_INCLUDE_DIRS})
  target_compile_definitions(skyrift_android_game PUBLIC E2D_HAVE_JNI=1)
  target_link_libraries(skyrift_android_game PUBLIC
    PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER
    CURL::libcurl PNG::PNG PkgConfig::ZLIB tinyxml::tinyxml Threads::Threads
    box2d::box2d PkgConfig::JSONCPP PkgConfig::JANSSON)

  set(bridge_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/android)
  add_library(skyrift_bridge_jvm SHARED ${bridge_test_dir}/native/BridgeJvmNatives.cc
    ${CMAKE_CURRENT_SOURCE_DIR}/support/HeadlessApp.cpp)
  target_include_directories(skyrift_bridge_jvm PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(skyrift_bridge_jvm PRIVATE skyrift_android_game)

  file(GLOB_RECURSE bridge_test_java CONFIGURE_DEPENDS ${bridge_test_dir}/java/*.java)
  set(bridge_test_classes ${CMAKE_CURRENT_BINARY_DIR}/bridge_jvm_classes)
  add_custom_command(
    OUTPUT ${bridge_test_classes}.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bridge_test_classes}
    COMMAND ${SKYRIFT_JAVAC} -Xlint:all -Werror -cp ${SKYRIFT_JAVA_HALF_DIR} -d ${bridge_test_classes}
            ${bridge_test_java}
    COMMAND ${CMAKE_COMMAND} -E touch ${bridge_test_classes}.stamp
    DEPENDS ${bridge_test_java} ${SKYRIFT_JAVA_HALF_SOURCES} skyrift_java_half
    COMMENT "Compiling the bridge's JVM test")
  add_custom_target(skyrift_bridge_jvm_classes ALL DEPENDS ${bridge_test_classes}.stamp)
  add_dependencies(skyrift_bridge_jvm skyrift_bridge_jvm_classes)

  add_test(NAME jni.NativeBridge
    COMMAND ${SKYRIFT_JAVA} -Xcheck:jni -Djava.library.path=$<TARGET_FILE_DIR:skyrift_bridge_jvm>
            -cp ${SKYRIFT_JAVA_HALF_DIR}:${bridge_test_classes} skyrift.bridgetest.BridgeJvmTest)
  set_tests_properties(jni.NativeBridge PROPERTIES TIMEOUT 120
    FAIL_REGULAR_EXPRESSION "WARNING in native method;FAILED")
endif()
