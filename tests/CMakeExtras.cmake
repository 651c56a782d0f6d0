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

# The message bridge from a real JVM: the game's own library with the Android
# half (JNI entry points) and the Java half of the bridge, driven by a Java
# test whose stand-in SDKs answer as the real ones would.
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
endif()
