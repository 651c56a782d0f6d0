# Every third-party library comes from a Debian package.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
# MD5 of the server request signatures.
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
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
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
find_package(JNI QUIET)
if(JNI_FOUND)
  set(SKYRIFT_HAVE_JNI ON)
else()
  set(SKYRIFT_HAVE_JNI OFF)
endif()

if(SKYRIFT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SKYRIFT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
