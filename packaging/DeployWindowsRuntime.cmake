# Makes an installed Windows program folder self-contained: copies the Qt plugins the program
# loads, then every DLL that the program file and those plugins import, directly or through
# another copied DLL, found in the Qt prefix or the compiler's library folders. A DLL that none
# of them holds must be one of Windows' own (the list below): any other name fails the
# deployment, as the folder would not start on a user's machine. A qt.conf points Qt at the
# folder itself.
#
#   cmake -DDEPLOY_DIR=<folder> -DWORK_DIR=<folder outside it> -DQT_PREFIX=<Qt prefix>
#         -DOBJDUMP=<objdump> -DCOMPILER=<g++> "-DPLUGINS=platforms/qwindows;..."
#         [-DSTRIP=<strip>] -P DeployWindowsRuntime.cmake
cmake_minimum_required(VERSION 3.19) # COMMAND_ERROR_IS_FATAL

foreach(variable DEPLOY_DIR WORK_DIR QT_PREFIX OBJDUMP COMPILER PLUGINS)
    if(NOT ${variable})
        message(FATAL_ERROR "DeployWindowsRuntime.cmake needs ${variable}")
    endif()
endforeach()

# Windows looks up DLL names without regard to case; the build machine's files have one case.
# CMake's walk of the import tables asks for every name in lower case, so it searches a folder
# of lower-case links to the DLLs of the Qt prefix and the compiler, the first of a name winning.
# It is made outside the folder being deployed, where a failure would leave it to be packaged.
execute_process(COMMAND ${COMPILER} -print-search-dirs OUTPUT_VARIABLE search_dirs
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\nlibraries: =([^\n]*)" search_dirs "\n${search_dirs}")
string(REPLACE ":" ";" search_dirs "${CMAKE_MATCH_1}")
set(names_dir ${WORK_DIR}/dll-names)
file(REMOVE_RECURSE ${names_dir})
file(MAKE_DIRECTORY ${names_dir})
foreach(dir ${QT_PREFIX}/bin ${search_dirs})
    file(GLOB dlls ${dir}/*.dll)
    foreach(dll ${dlls})
        get_filename_component(name ${dll} NAME)
        string(TOLOWER ${name} key)
        if(NOT DEFINED dll_${key})
            set(dll_${key} ${dll})
            file(CREATE_LINK ${dll} ${names_dir}/${key} SYMBOLIC)
        endif()
    endforeach()
endforeach()

file(GLOB programs ${DEPLOY_DIR}/*.exe)
set(plugins)
foreach(plugin ${PLUGINS})
    get_filename_component(subdir ${plugin} DIRECTORY)
    set(source ${QT_PREFIX}/plugins/${plugin}.dll)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "Qt has no plugin ${plugin} (${source})")
    endif()
    file(COPY ${source} DESTINATION ${DEPLOY_DIR}/${subdir})
    list(APPEND plugins ${DEPLOY_DIR}/${plugin}.dll)
endforeach()

# Every DLL the program and the plugins import, directly or through another one.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${OBJDUMP})
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${programs} MODULES ${plugins}
     DIRECTORIES ${names_dir}
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR system)
# What none of the folders holds: Windows' own DLLs, those that Qt and the program import.
# A new one fails the deployment until it is added here.
set(windows_dlls
    advapi32.dll d3d11.dll dnsapi.dll dwmapi.dll dxgi.dll gdi32.dll imm32.dll iphlpapi.dll
    kernel32.dll mpr.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll opengl32.dll
    setupapi.dll shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll
    winmm.dll ws2_32.dll wtsapi32.dll)
set(unknown ${system})
list(REMOVE_ITEM unknown ${windows_dlls})
if(unknown)
    string(REPLACE ";" " " unknown "${unknown}")
    message(FATAL_ERROR "Imported but found neither in ${QT_PREFIX}/bin, nor in the compiler's "
                        "folders, nor among Windows' own DLLs: ${unknown}")
endif()
set(copied)
foreach(link ${resolved})
    get_filename_component(key ${link} NAME)
    # One found beside the program that none of the folders holds is left where it is.
    if(DEFINED dll_${key})
        file(COPY ${dll_${key}} DESTINATION ${DEPLOY_DIR})
        list(APPEND copied ${key})
    endif()
endforeach()
file(REMOVE_RECURSE ${names_dir})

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
