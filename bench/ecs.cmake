mb_bench(ecs_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ecs_bench.cpp DEPS ecs)
