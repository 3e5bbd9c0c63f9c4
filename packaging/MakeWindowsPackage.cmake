# Installs a Windows build into a fresh folder, zips that folder and builds the installer
# over the same files.
#
#   cmake -DBUILD_DIR=<build> -DPACKAGE_DIR=<out> -DPACKAGE_NAME=<name> -DNSIS_SCRIPT=<nsi>
#         -DMAKENSIS=<makensis> [-DVERSION=<a.b.c.d> -DEXTRA_FILES_DIR=<folder>]
#         -P MakeWindowsPackage.cmake
#
# VERSION and EXTRA_FILES_DIR (whose files join the package's) stand in for an older version:
# the package test upgrades from one.
cmake_minimum_required(VERSION 3.19) # COMMAND_ERROR_IS_FATAL

set(folder_name dalmix3)
set(stage ${PACKAGE_DIR}/${folder_name})
file(REMOVE_RECURSE ${PACKAGE_DIR}) # no zip or installer of an earlier version stays beside
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(EXTRA_FILES_DIR)
    file(COPY ${EXTRA_FILES_DIR}/ DESTINATION ${stage})
endif()

set(zip ${PACKAGE_DIR}/${PACKAGE_NAME}-win64.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${folder_name}
                WORKING_DIRECTORY ${PACKAGE_DIR} COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Zip: ${zip}")

if(NOT MAKENSIS)
    message(FATAL_ERROR "No makensis: install the Debian package nsis")
endif()
# The installer's file list and the uninstaller's, from the same folder: the uninstaller
# removes what was installed and leaves anything else in the folder.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
file(GLOB_RECURSE dirs LIST_DIRECTORIES true RELATIVE ${stage} ${stage}/*)
list(REMOVE_ITEM dirs ${files})
list(SORT files)
list(SORT dirs)
set(install_lines)
set(uninstall_lines)
foreach(dir ${dirs})
    string(REPLACE "/" "\\" dir "${dir}")
    string(APPEND install_lines "CreateDirectory \"$INSTDIR\\${dir}\"\n")
endforeach()
foreach(file ${files})
    get_filename_component(subdir ${file} DIRECTORY)
    string(REPLACE "/" "\\" subdir "${subdir}")
    string(REPLACE "/" "\\" target "${file}")
    string(APPEND install_lines "SetOutPath \"$INSTDIR\\${subdir}\"\nFile \"${stage}/${file}\"\n")
    string(APPEND uninstall_lines "Delete \"$INSTDIR\\${target}\"\n")
endforeach()
list(REVERSE dirs) # the deepest first
foreach(dir ${dirs})
    string(REPLACE "/" "\\" dir "${dir}")
    string(APPEND uninstall_lines "RMDir \"$INSTDIR\\${dir}\"\n")
endforeach()
string(REPLACE "$INSTDIR\\\"" "$INSTDIR\"" install_lines "${install_lines}")
file(WRITE ${PACKAGE_DIR}/install-files.nsh "${install_lines}SetOutPath \"$INSTDIR\"\n")
file(WRITE ${PACKAGE_DIR}/uninstall-files.nsh "${uninstall_lines}")

set(installer ${PACKAGE_DIR}/${PACKAGE_NAME}-setup.exe)
set(defines)
if(VERSION)
    list(APPEND defines -DVERSION=${VERSION})
endif()
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD -DPACKAGE_DIR=${PACKAGE_DIR}
                        -DOUTFILE=${installer} ${defines} ${NSIS_SCRIPT}
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Installer: ${installer}")
