# Google Benchmark programs, built as build/bench_*.

add_executable(bench_tracer bench/bench_tracer.cpp)
target_link_libraries(bench_tracer PRIVATE trace_baseline benchmark::benchmark)
