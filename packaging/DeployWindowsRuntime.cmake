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
# CMake's walk of the import tables asks for every name in lower case, so it searches a folder
# of lower-case links to the DLLs of the Qt prefix and the compiler, the first of a name winning.
execute_process(COMMAND ${COMPILER} -print-search-dirs OUTPUT_VARIABLE search_dirs
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\nlibraries: =([^\n]*)" search_dirs "\n${search_dirs}")
string(REPLACE ":" ";" search_dirs "${CMAKE_MATCH_1}")
set(names_dir ${DEPLOY_DIR}/.dll-names)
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

# Every DLL the program and the plugins import, directly or through another one; what none of
# the folders holds is Windows' own.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${OBJDUMP})
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${programs} MODULES ${plugins}
     DIRECTORIES ${names_dir}
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR system)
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
