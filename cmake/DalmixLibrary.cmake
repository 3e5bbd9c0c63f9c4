# One static library per subsystem. Sources are picked up from the folder, and a
# resource file resources/<lib>_<name>.qrc belongs to library <lib>.
function(dalmix_add_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    file(GLOB resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${name}_*.qrc)
    if(NOT sources)
        # A subsystem that has no code yet still gives a library to link.
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "// This subsystem has no code yet.\n")
        list(APPEND sources ${stub})
    endif()
    add_library(${name} STATIC ${sources} ${resources})
    target_include_directories(${name} PUBLIC
        ${PROJECT_SOURCE_DIR}/src
        ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
