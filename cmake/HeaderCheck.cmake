# The header_check target compiles every header of the libraries alone, each in a source file of
# its own that includes nothing else, so a header that leans on what its includer happened to
# include first fails here. Build it with `cmake --build --preset debug --target header_check`.
# The headers are found by globbing on purpose: a header the check did not know of would go
# unchecked. It is left out of the default build, which it would make a third longer.
function(mb_header_check)
  set(folders engine common ecs infosystems content)
  set(sources "")
  foreach(folder ${folders})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${folder}/*.h)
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
  endforeach()
  add_library(header_check OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(header_check PRIVATE engine_core engine_rx engine_async engine_input
                                             engine_ui engine_anim engine_audio engine_tween
                                             engine_prefs engine_pool engine_physics engine_nav
                                             engine_graphics engine_camera engine_render common
                                             ecs infosystems content)
  # The physics and navigation modules' own headers over their libraries.
  target_include_directories(header_check SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
endfunction()
