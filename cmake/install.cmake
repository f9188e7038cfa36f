# What `cmake --install` puts in place for programs: the public headers, the library (static on
# every target, shared too on Linux), a CMake package (find_package(Pellux) gives Pellux::pellux)
# and a pkg-config module (pellux).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PELLUX_VERSION 0.1.0)
set(PELLUX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pellux)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/pellux DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(pellux_installed pellux_graphics pellux_platform)
if(NOT WIN32)
  # The layer's Win32 names, which the public headers include off Windows.
  install(FILES ${PROJECT_SOURCE_DIR}/platform/include/win32.h
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pellux/platform)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/win32
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pellux/platform)

  # The shared library: the same objects as the two static archives, whole, with the layer's
  # libraries linked in privately.
  add_library(pellux_shared SHARED)
  set_target_properties(pellux_shared PROPERTIES OUTPUT_NAME pellux EXPORT_NAME pellux_shared
                        VERSION ${PELLUX_VERSION} SOVERSION 0)
  target_sources(pellux_shared PRIVATE ${PROJECT_SOURCE_DIR}/cmake/package/shared_library.cpp)
  target_link_libraries(pellux_shared PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,pellux_graphics,pellux_platform>")
  # The library also names the layer as an ordinary dependency: the whole archive wins.
  set_target_properties(pellux_shared PROPERTIES LINK_LIBRARY_OVERRIDE_pellux_platform WHOLE_ARCHIVE)
  target_include_directories(pellux_shared PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/pellux/platform>)
  target_link_libraries(pellux_shared PUBLIC Threads::Threads)
  list(APPEND pellux_installed pellux_shared)
  set(PELLUX_PC_CFLAGS "-I\${includedir} -I\${includedir}/pellux/platform")
  set(PELLUX_PC_LIBS "-L\${libdir} -lpellux -pthread")
  set(PELLUX_PC_PRIVATE "-lpellux_platform")
  set(PELLUX_PC_REQUIRES_PRIVATE "pixman-1 sdl2 x11 freetype2 fontconfig harfbuzz libjpeg libpng libtiff-4 libwebp")
else()
  set(PELLUX_PC_CFLAGS "-I\${includedir}")
  set(PELLUX_PC_LIBS "-L\${libdir} -lpellux -lgdi32 -luser32 -lole32 -lshell32 -luuid")
  set(PELLUX_PC_PRIVATE "")
  set(PELLUX_PC_REQUIRES_PRIVATE "")
endif()

install(TARGETS ${pellux_installed} EXPORT PelluxTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT PelluxTargets NAMESPACE Pellux:: DESTINATION ${PELLUX_CMAKE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/PelluxConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/PelluxConfig.cmake INSTALL_DESTINATION ${PELLUX_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/PelluxConfigVersion.cmake
  VERSION ${PELLUX_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/PelluxConfig.cmake ${PROJECT_BINARY_DIR}/package/PelluxConfigVersion.cmake
        DESTINATION ${PELLUX_CMAKE_DIR})

configure_file(${PROJECT_SOURCE_DIR}/cmake/package/pellux.pc.in ${PROJECT_BINARY_DIR}/package/pellux.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/pellux.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
