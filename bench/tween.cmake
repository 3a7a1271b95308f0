mb_bench(tween_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tween_bench.cpp DEPS engine_tween engine_ui)
