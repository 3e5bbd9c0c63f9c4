# One static library per subsystem. Sources are picked up from the folder, and a
# resource file resources/<lib>_<name>.qrc belongs to library <lib>.
#
#   dalmix_add_library(<name> [EXCLUDE files...] [PUBLIC libs...] [PRIVATE libs...])
#
# PUBLIC: what the library's own headers include; PRIVATE: what only its sources use.
# The libraries are added lowest first; the layering check (tests/scripts/check-layering.py)
# reads the graph recorded here and fails on an include that the links do not allow.
function(dalmix_add_library name)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;PUBLIC;PRIVATE" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "dalmix_add_library(${name}): unknown ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    file(GLOB resources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${name}_*.qrc)
    add_library(${name} STATIC ${sources} ${resources})
    target_include_directories(${name} PUBLIC
        ${PROJECT_SOURCE_DIR}/src
        ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})

    set_property(GLOBAL APPEND PROPERTY DALMIX_LIBRARIES ${name})
    list(JOIN ARG_PUBLIC " " public)
    list(JOIN ARG_PRIVATE " " private)
    set_property(GLOBAL PROPERTY DALMIX_LIBRARY_${name} "${name} public: ${public} private: ${private}")
endfunction()

# Writes the recorded link graph, one library a line in the order they were added:
#   <lib> public: <deps...> private: <deps...>
function(dalmix_write_link_graph file)
    get_property(libraries GLOBAL PROPERTY DALMIX_LIBRARIES)
    set(text "")
    foreach(lib ${libraries})
        get_property(line GLOBAL PROPERTY DALMIX_LIBRARY_${lib})
        string(APPEND text "${line}\n")
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()
