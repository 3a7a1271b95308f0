mb_bench(ui_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_bench.cpp DEPS engine_ui)
