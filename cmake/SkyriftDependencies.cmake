# Every third-party library comes from a Debian package; in a phone build,
# from the prefix the developer built them into for the ABI
# (SKYRIFT_ANDROID_PREFIX/<abi>, see android/README.md), found the same way.
if(ANDROID AND SKYRIFT_ANDROID_PREFIX)
  set(android_deps ${SKYRIFT_ANDROID_PREFIX}/${ANDROID_ABI})
  list(APPEND CMAKE_FIND_ROOT_PATH ${android_deps})
  set(ENV{PKG_CONFIG_LIBDIR} "${android_deps}/lib/pkgconfig:${android_deps}/share/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
# The server's digests and signatures (the game's one MD5 is its own).
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(box2d QUIET)
if(NOT box2d_FOUND)
  find_library(BOX2D_LIBRARY NAMES box2d REQUIRED)
  find_path(BOX2D_INCLUDE_DIR box2d/box2d.h REQUIRED)
  add_library(box2d::box2d UNKNOWN IMPORTED)
  set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION ${BOX2D_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${BOX2D_INCLUDE_DIR})
endif()

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(JANSSON REQUIRED IMPORTED_TARGET jansson)
if(NOT ANDROID)
  # The server's store; the phone build has no server.
  pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
  pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
else()
  # The phone's own zlib, from the NDK's sysroot, which has no pkg-config file.
  find_package(ZLIB REQUIRED)
  add_library(PkgConfig::ZLIB ALIAS ZLIB::ZLIB)
endif()
# Pictures decode through libpng and libjpeg themselves: SDL2_image would load a
# dozen more image libraries into every start for formats the game never reads.
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)

# TinyXML (the classic one) ships no pkg-config file on every release.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY NAMES tinyxml REQUIRED)
add_library(tinyxml::tinyxml UNKNOWN IMPORTED)
set_target_properties(tinyxml::tinyxml PROPERTIES IMPORTED_LOCATION ${TINYXML_LIBRARY}
                      INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR}
)

# Debian's JDK packages add no default-java link unless default-jdk is
# installed, and FindJNI then finds nothing; point it at the JDK whose javac
# is on the PATH.
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(SKYRIFT_PATH_JAVAC javac)
  if(SKYRIFT_PATH_JAVAC)
    get_filename_component(javac_real ${SKYRIFT_PATH_JAVAC} REALPATH)
    get_filename_component(javac_bin ${javac_real} DIRECTORY)
    get_filename_component(javac_jdk ${javac_bin} DIRECTORY)
    set(ENV{JAVA_HOME} ${javac_jdk})
  endif()
endif()
if(ANDROID)
  # jni.h is in the NDK's sysroot, and the phone's VM is the JVM.
  set(SKYRIFT_HAVE_JNI ON)
  set(JNI_INCLUDE_DIRS "")
else()
  find_package(JNI QUIET)
  if(JNI_FOUND)
    set(SKYRIFT_HAVE_JNI ON)
  else()
    set(SKYRIFT_HAVE_JNI OFF)
  endif()
endif()

if(SKYRIFT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SKYRIFT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
