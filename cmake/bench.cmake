# Google Benchmark programs, built as build/bench_*.
find_package(benchmark REQUIRED)

add_executable(bench_tracer bench/bench_tracer.cpp)
target_link_libraries(bench_tracer PRIVATE zarion_form benchmark::benchmark)

# The window's whole build against the tracer alone, on the real window.
add_executable(bench_window bench/bench_window.cpp)
target_link_libraries(bench_window PRIVATE zarion_window benchmark::benchmark)

# The whole zarion-trace process against the same process walking plainly.
add_executable(bench_trace_process bench/bench_trace_process.cpp)
target_link_libraries(bench_trace_process PRIVATE benchmark::benchmark)
target_link_libraries(bench_trace_process PRIVATE zarion_engines)
target_compile_definitions(bench_trace_process PRIVATE ZARION_TRACE="$<TARGET_FILE:zarion-trace>")
add_dependencies(bench_trace_process zarion-trace)

# The true equipotentials, the field lines and the potential map, each timed
# against the default build of the same scene.
add_executable(bench_picture bench/bench_picture.cpp)
target_link_libraries(bench_picture PRIVATE zarion_form benchmark::benchmark)

# A picture that follows a dragged charge, on the real window.
add_executable(bench_follow bench/bench_follow.cpp)
target_link_libraries(bench_follow PRIVATE zarion_window benchmark::benchmark)

# The scenes the tests trace serve the benchmarks too.
foreach(b bench_tracer bench_window bench_trace_process bench_picture bench_follow)
  target_include_directories(${b} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
endforeach()
