mb_bench(world_bench
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/world_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/allocation_counter.cpp
  DEPS engine_nav engine_physics)
target_include_directories(world_bench SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS} ${RECAST_INCLUDE_DIR})
target_link_libraries(world_bench PRIVATE ${BULLET_LIBRARIES} ${RECAST_DetourCrowd_LIBRARY}
  ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})
