mb_bench(grid_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/grid_bench.cpp DEPS gameplay content)
