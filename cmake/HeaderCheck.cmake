# The header_check target compiles every header of the libraries alone, each in a source file of
# its own that includes nothing else, so a header that leans on what its includer happened to
# include first fails here. Build it with `cmake --build --preset debug --target header_check`.
# The folders are those of every library made with mb_library, and their headers are found by
# globbing, both on purpose: a new folder or header the check did not know of would go unchecked.
# It is left out of the default build, which it would make a third longer.
function(mb_header_check)
  get_property(libraries GLOBAL PROPERTY MB_LIBRARIES)
  get_property(folders GLOBAL PROPERTY MB_LIBRARY_FOLDERS)
  set(headers "")
  foreach(folder ${folders})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(sources "")
  foreach(header ${headers})
    set(source ${PROJECT_BINARY_DIR}/header_check/${header}.cpp)
    set(text "#include \"${header}\"\n")
    if(EXISTS ${source})
      file(READ ${source} existing)
    else()
      set(existing "")
    endif()
    if(NOT existing STREQUAL text)
      file(WRITE ${source} "${text}")
    endif()
    list(APPEND sources ${source})
  endforeach()
  add_library(header_check OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(header_check PRIVATE ${libraries})
  # The physics and navigation modules' own headers over their libraries.
  target_include_directories(header_check SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
endfunction()
