# Extra test wiring that the per-area test executables cannot express.

# JVM tests: a Java driver runs in a real JVM and calls native methods of a
# small test library, which links against the game's shared library
# (skyrift_android, built once from the real archives) and so exercises the
# real code. skyrift_jvm_test(<name> LIBRARY <what the driver loads>
#   NATIVES <c++ files> JAVA <java files> MAIN <class> [CLASSPATH <folders>]
#   [DEPENDS <files or targets>]) adds the test jni.<name>.
if(SKYRIFT_HAVE_JNI)
  get_filename_component(SKYRIFT_JDK_HOME ${JAVA_INCLUDE_PATH} DIRECTORY)
  find_program(SKYRIFT_JAVAC javac HINTS ${SKYRIFT_JDK_HOME}/bin NO_DEFAULT_PATH)
  find_program(SKYRIFT_JAVA java HINTS ${SKYRIFT_JDK_HOME}/bin NO_DEFAULT_PATH)
endif()

function(skyrift_jvm_test name)
  cmake_parse_arguments(ARG "" "MAIN;LIBRARY" "NATIVES;JAVA;CLASSPATH;DEPENDS" ${ARGN})
  if(NOT TARGET skyrift_android OR NOT SKYRIFT_JAVAC OR NOT SKYRIFT_JAVA)
    return()
  endif()
  set(natives ${ARG_LIBRARY})
  add_library(${natives} SHARED ${ARG_NATIVES})
  target_include_directories(${natives} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${JNI_INCLUDE_DIRS})
  target_link_libraries(${natives} PRIVATE skyrift_android)

  set(classes ${CMAKE_CURRENT_BINARY_DIR}/jvm_classes/${name})
  set(stamp ${classes}.stamp)
  list(JOIN ARG_CLASSPATH ":" extra_classpath)
  set(compile_classpath ${classes})
  if(extra_classpath)
    set(compile_classpath "${classes}:${extra_classpath}")
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${classes}
    COMMAND ${SKYRIFT_JAVAC} -Xlint:all -Werror -cp ${compile_classpath} -d ${classes} ${ARG_JAVA}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARG_JAVA} ${ARG_DEPENDS}
    COMMENT "Compiling the Java driver of ${name}")
  add_custom_target(${name}_classes ALL DEPENDS ${stamp})
  add_dependencies(${natives} ${name}_classes)

  add_test(NAME jni.${name}
    COMMAND ${SKYRIFT_JAVA} -Xcheck:jni -Djava.library.path=$<TARGET_FILE_DIR:${natives}>
            -cp ${compile_classpath} ${ARG_MAIN})
  # -Xcheck:jni reports misuse (an unchecked exception, a leaked reference)
  # as warnings; any of them is a fault in the native code.
  set_tests_properties(jni.${name} PROPERTIES TIMEOUT 120 FAIL_REGULAR_EXPRESSION "WARNING in native method;FAILED")
endfunction()

# The engine's JNI helper, called from inside a JVM and calling it back.
set(jni_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/engine/jni)
skyrift_jvm_test(JniProbe
  LIBRARY e2d_jni_probe
  NATIVES ${jni_test_dir}/native/JniProbeNatives.cc
  JAVA ${jni_test_dir}/java/e2d/jnitest/JniProbe.java
  MAIN e2d.jnitest.JniProbe)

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
# a Java test whose stand-in SDKs answer as the real ones would.
if(SKYRIFT_JAVA_HALF_DIR)
  set(bridge_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/android)
  file(GLOB_RECURSE bridge_test_java CONFIGURE_DEPENDS ${bridge_test_dir}/java/*.java)
  skyrift_jvm_test(NativeBridge
    LIBRARY skyrift_bridge_jvm
    NATIVES ${bridge_test_dir}/native/BridgeJvmNatives.cc ${CMAKE_CURRENT_SOURCE_DIR}/support/HeadlessApp.cpp
    JAVA ${bridge_test_java}
    MAIN skyrift.bridgetest.BridgeJvmTest
    CLASSPATH ${SKYRIFT_JAVA_HALF_DIR}
    DEPENDS ${SKYRIFT_JAVA_HALF_SOURCES} skyrift_java_half)
  if(TARGET skyrift_bridge_jvm)
    target_include_directories(skyrift_bridge_jvm PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
endif()

# The Java half's UI-thread dispatch in a plain JVM (no natives).
if(SKYRIFT_JAVA_HALF_DIR AND SKYRIFT_JAVA)
  set(dispatch_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/android/dispatch)
  file(GLOB_RECURSE dispatch_test_java CONFIGURE_DEPENDS ${dispatch_test_dir}/*.java)
  set(dispatch_classes ${CMAKE_CURRENT_BINARY_DIR}/jvm_classes/ProviderDispatcher)
  add_custom_command(
    OUTPUT ${dispatch_classes}.stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dispatch_classes}
    COMMAND ${SKYRIFT_JAVAC} -Xlint:all -Werror -cp ${SKYRIFT_JAVA_HALF_DIR} -d ${dispatch_classes} ${dispatch_test_java}
    COMMAND ${CMAKE_COMMAND} -E touch ${dispatch_classes}.stamp
    DEPENDS ${dispatch_test_java} ${SKYRIFT_JAVA_HALF_SOURCES} skyrift_java_half
    COMMENT "Compiling the Java test of the provider dispatch")
  add_custom_target(ProviderDispatcher_classes ALL DEPENDS ${dispatch_classes}.stamp)
  add_test(NAME java.ProviderDispatcher
    COMMAND ${SKYRIFT_JAVA} -cp ${dispatch_classes}:${SKYRIFT_JAVA_HALF_DIR} skyrift.dispatchtest.ProviderDispatcherTest)
  set_tests_properties(java.ProviderDispatcher PROPERTIES TIMEOUT 60 FAIL_REGULAR_EXPRESSION "FAILED")
endif()

# The Android project, checked without the Android SDK: its Java compiled as
# Java 8 with every warning an error and held to the minimum API level, the
# manifest, resources and keep rules (android/checks), and the project's CMake
# files configured as the phone build configures them, with a stub toolchain
# whose only job is to check that the desktop parts are off.
find_program(SKYRIFT_PYTHON python3)
if(SKYRIFT_PYTHON AND SKYRIFT_JAVAC AND EXISTS ${CMAKE_SOURCE_DIR}/android/checks)
  get_filename_component(javac_dir ${SKYRIFT_JAVAC} DIRECTORY)
  find_program(SKYRIFT_JAVAP javap HINTS ${javac_dir} NO_DEFAULT_PATH)
  set(android_check ${CMAKE_SOURCE_DIR}/android/checks/check_android_project.py)
  add_test(NAME android.project
    COMMAND ${SKYRIFT_PYTHON} ${android_check} ${CMAKE_SOURCE_DIR} --javac ${SKYRIFT_JAVAC} --javap ${SKYRIFT_JAVAP})
  add_test(NAME android.project_check_catches_late_apis
    COMMAND ${SKYRIFT_PYTHON} ${android_check} ${CMAKE_SOURCE_DIR} --self-test --javac ${SKYRIFT_JAVAC}
            --javap ${SKYRIFT_JAVAP})
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/android/checks/configure-like-a-phone.cmake)
  add_test(NAME android.cmake_configuration
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBUILD_DIR=${CMAKE_BINARY_DIR}/android-configuration-check
            -DGENERATOR=${CMAKE_GENERATOR} -P ${CMAKE_SOURCE_DIR}/android/checks/configure-like-a-phone.cmake)
endif()
