# Deploys a program that imports a DLL found neither in the Qt prefix, nor in the compiler's
# folders, nor among Windows' own: the deployment fails and names it, and the folder keeps
# nothing of the deployment's own work.
#
#   cmake -DPROGRAM=<exe> -DWORK=<scratch folder> -DDEPLOY_SCRIPT=<DeployWindowsRuntime.cmake>
#         -DQT_PREFIX=<Qt prefix> -DOBJDUMP=<objdump> -DCOMPILER=<g++> -P check-unresolved.cmake
cmake_minimum_required(VERSION 3.19)

set(folder ${WORK}/folder)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${folder})
file(COPY ${PROGRAM} DESTINATION ${folder})
execute_process(COMMAND ${CMAKE_COMMAND} -DDEPLOY_DIR=${folder} -DWORK_DIR=${WORK}/work
                        -DQT_PREFIX=${QT_PREFIX} -DOBJDUMP=${OBJDUMP} -DCOMPILER=${COMPILER}
                        -DPLUGINS=platforms/qwindows -P ${DEPLOY_SCRIPT}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "Deployed a program whose DLL is nowhere:\n${output}")
endif()
if(NOT output MATCHES "libdeploy_fixture_missing\\.dll")
    message(FATAL_ERROR "The failure does not name the missing DLL:\n${output}")
endif()
file(GLOB hidden LIST_DIRECTORIES true ${folder}/.*)
if(hidden)
    message(FATAL_ERROR "Left in the deployed folder: ${hidden}")
endif()
