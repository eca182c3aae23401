# What `cmake --install` puts down: the libraries, the public headers, the jar, a CMake package and a
# pkg-config file.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Tessaro")
install(TARGETS Tessaro EXPORT Tessaro INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
install(DIRECTORY include/tessaro TYPE INCLUDE)
install(EXPORT Tessaro NAMESPACE Tessaro:: FILE TessaroConfig.cmake DESTINATION "${package_dir}")
write_basic_package_version_file(TessaroConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/TessaroConfigVersion.cmake" DESTINATION "${package_dir}")

# The file finds the installation from its own place, so the prefix may be chosen late or moved.
file(RELATIVE_PATH include_from_lib "${CMAKE_INSTALL_FULL_LIBDIR}" "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
configure_file(cmake/tessaro.pc.in tessaro.pc @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/tessaro.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# The face dictionary's sources must be credited wherever it goes.
install(FILES docs/face-dictionary.md TYPE DOC)

if(TESSARO_BUILD_JAVA)
  install(TARGETS tessaro_jni)
  if(NOT TESSARO_LUMISK_LIBRARY)
    install(TARGETS Lumisk)
  endif()
  install_jar(tessaro_jar DESTINATION "${CMAKE_INSTALL_DATADIR}/java")
endif()
