# Makes an installed Windows program folder self-contained: copies the Qt plugins the program
# loads, then every DLL that the program file and those plugins import, directly or through
# another copied DLL, found in the Qt prefix or the compiler's library folders. What none of
# them holds is taken as part of Windows. A qt.conf points Qt at the folder itself.
#
#   cmake -DDEPLOY_DIR=<folder> -DQT_PREFIX=<Qt prefix> -DOBJDUMP=<objdump> -DCOMPILER=<g++>
#         "-DPLUGINS=platforms/qwindows;..." [-DSTRIP=<strip>] -P DeployWindowsRuntime.cmake
cmake_minimum_required(VERSION 3.16)

foreach(variable DEPLOY_DIR QT_PREFIX OBJDUMP COMPILER PLUGINS)
    if(NOT ${variable})
        message(FATAL_ERROR "DeployWindowsRuntime.cmake needs ${variable}")
    endif()
endforeach()

# Windows looks up DLL names without regard to case; the build machine's files have one case.
execute_process(COMMAND ${COMPILER} -print-search-dirs OUTPUT_VARIABLE search_dirs
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\nlibraries: =([^\n]*)" search_dirs "\n${search_dirs}")
string(REPLACE ":" ";" search_dirs "${CMAKE_MATCH_1}")
set(known_dlls)
foreach(dir ${QT_PREFIX}/bin ${search_dirs})
    file(GLOB dlls ${dir}/*.dll)
    foreach(dll ${dlls})
        get_filename_component(name ${dll} NAME)
        string(TOLOWER ${name} key)
        if(NOT DEFINED dll_${key})
            set(dll_${key} ${dll})
            list(APPEND known_dlls ${key})
        endif()
    endforeach()
endforeach()

set(pending)
file(GLOB programs ${DEPLOY_DIR}/*.exe)
list(APPEND pending ${programs})
foreach(plugin ${PLUGINS})
    get_filename_component(subdir ${plugin} DIRECTORY)
    set(source ${QT_PREFIX}/plugins/${plugin}.dll)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "Qt has no plugin ${plugin} (${source})")
    endif()
    file(COPY ${source} DESTINATION ${DEPLOY_DIR}/${subdir})
    list(APPEND pending ${DEPLOY_DIR}/${plugin}.dll)
endforeach()

set(copied)
set(system)
while(pending)
    list(POP_FRONT pending image)
    execute_process(COMMAND ${OBJDUMP} -p ${image} OUTPUT_VARIABLE imports
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${imports}")
    foreach(import ${imports})
        string(REGEX REPLACE "^DLL Name: " "" name "${import}")
        string(STRIP "${name}" name)
        string(TOLOWER "${name}" key)
        if(key IN_LIST copied OR key IN_LIST system)
            continue()
        endif()
        if(key IN_LIST known_dlls)
            file(COPY ${dll_${key}} DESTINATION ${DEPLOY_DIR})
            get_filename_component(copied_name ${dll_${key}} NAME)
            list(APPEND copied ${key})
            list(APPEND pending ${DEPLOY_DIR}/${copied_name})
        else()
            list(APPEND system ${key})
        endif()
    endforeach()
endwhile()

if(STRIP)
    file(GLOB_RECURSE deployed ${DEPLOY_DIR}/*.dll)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${deployed} COMMAND_ERROR_IS_FATAL ANY)
endif()

# Without it Qt also searches the folder it was built in, which on a user's machine is
# anyone's to create.
file(WRITE ${DEPLOY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\n")

list(SORT copied)
list(SORT system)
string(REPLACE ";" " " copied "${copied}")
string(REPLACE ";" " " system "${system}")
message(STATUS "Runtime DLLs: ${copied}")
message(STATUS "Left to Windows: ${system}")
