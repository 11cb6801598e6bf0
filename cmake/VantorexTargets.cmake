# Shared helpers for the project's targets.

set(VANTOREX_WARNINGS -Wall -Wextra)

# vantorex_library(NAME [DEPS lib...] [PUBLIC_LIBS lib...] [EXCLUDE file...])
# A static library made of every .cpp in the calling folder. Globbing keeps
# adding a class family down to adding its two files.
function(vantorex_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    # A folder whose first class family has not landed yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
  else()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${VANTOREX_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VANTOREX_LIBRARIES ${name})
endfunction()

# Every library made so far, for programs that may reach into all of them
# (the data tool, benchmarks, fuzz targets).
function(vantorex_all_libraries out)
  get_property(libs GLOBAL PROPERTY VANTOREX_LIBRARIES)
  set(${out} ${libs} PARENT_SCOPE)
endfunction()
