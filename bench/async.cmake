mb_bench(async_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/async_bench.cpp DEPS engine_async)
