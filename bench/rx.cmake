mb_bench(rx_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rx_bench.cpp DEPS engine_rx)
