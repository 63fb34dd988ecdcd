# The wizard window and NeatrixInstaller.exe. Its resource object is made by
# a command of its own that depends on every carried file, so a change to any
# of them rebuilds the setup program.
add_library(nx_setup_windows STATIC uMain.cpp SetupPlatform.cpp)
target_link_libraries(nx_setup_windows PUBLIC nx_setup_rules nx_wingui nx_win32)

set(gen ${CMAKE_BINARY_DIR}/generated)
set(SOURCE ${CMAKE_SOURCE_DIR})
set(BIN ${CMAKE_BINARY_DIR}/bin)
set(PLUGINS ${CMAKE_SOURCE_DIR}/plugins/standard)
configure_file(NeatrixInstaller.rc.in ${gen}/setup/NeatrixInstaller.rc @ONLY)
file(GLOB_RECURSE carried_plugins CONFIGURE_DEPENDS ${PLUGINS}/*.npf)
set(installer_resources ${CMAKE_CURRENT_BINARY_DIR}/NeatrixInstaller.res.o)
add_custom_command(
  OUTPUT ${installer_resources}
  COMMAND ${CMAKE_RC_COMPILER} -O coff -I ${CMAKE_SOURCE_DIR} -I ${gen} -i ${gen}/setup/NeatrixInstaller.rc
          -o ${installer_resources}
  DEPENDS ${gen}/setup/NeatrixInstaller.rc Setup.manifest ${CMAKE_SOURCE_DIR}/resources/BothLanguages.rc
          ${gen}/resources/StringsEnglish.rc ${gen}/resources/StringsSwedish.rc
          Neatrix NeatrixACLServ NeatrixUninstall nx_language_enu nx_language_sve ${carried_plugins}
  COMMENT "Packing the installed files into the setup program")

add_executable(NeatrixInstaller WIN32 NeatrixInstaller.cpp ${installer_resources})
target_link_libraries(NeatrixInstaller PRIVATE nx_setup_windows)
target_link_options(NeatrixInstaller PRIVATE -municode)
set_target_properties(NeatrixInstaller PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
