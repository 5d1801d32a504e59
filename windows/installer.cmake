# The installer of the Windows build, windows/installer.nsi made by Debian's
# makensis: pelkonv-VERSION-win64-setup.exe or pelkonv-VERSION-win32-setup.exe
# at the top of the build folder, part of every build where makensis is
# found (script/bootstrap installs it).
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
  message(STATUS "makensis not found: no installer")
  return()
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(PELKONV_WINDOWS win64)
else()
  set(PELKONV_WINDOWS win32)
endif()
set(PELKONV_INSTALLER
    ${CMAKE_BINARY_DIR}/pelkonv-${PROJECT_VERSION}-${PELKONV_WINDOWS}-setup.exe)
set(PELKONV_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

add_custom_command(
  OUTPUT ${PELKONV_INSTALLER}
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
          -DARCH=${PELKONV_WINDOWS}
          -DVERSION=${PROJECT_VERSION}
          -DFILE_VERSION=${PROJECT_VERSION_MAJOR}.${PELKONV_VERSION_MINOR}.0.0
          "-DCOPYRIGHT=${PELKONV_COPYRIGHT}"
          -DPROGRAM=$<TARGET_FILE:Pelkonv>
          -DCLI=$<TARGET_FILE:pelkonv-cli>
          -DICON=${PELKONV_ICON}
          -DLICENSE=${PELKONV_LICENSE}
          -DOUTFILE=${PELKONV_INSTALLER}
          ${CMAKE_CURRENT_SOURCE_DIR}/installer.nsi
  DEPENDS installer.nsi ${PELKONV_LICENSE} ${PELKONV_ICON} pelkonv_icon
          Pelkonv pelkonv-cli
  COMMENT "Making ${PELKONV_INSTALLER}"
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${PELKONV_INSTALLER})
