# The tracer's threads, the headless tracer zarion-trace, and the plain
# transcription of the steps that the tracer is held to bit for bit.

find_package(Threads REQUIRED)
target_link_libraries(zarion_core PUBLIC Threads::Threads)

add_executable(zarion-trace src/zarion-trace.cpp src/tracer/TraceTool.cpp)
target_link_libraries(zarion-trace PRIVATE zarion_core)

# For the benchmarks and the tests only; the program never links it.
add_library(trace_baseline STATIC bench/Baseline.cpp)
target_include_directories(trace_baseline PUBLIC bench)
target_link_libraries(trace_baseline PUBLIC zarion_core)
target_compile_options(trace_baseline PRIVATE -ffp-contract=off -fno-fast-math)

target_link_libraries(core_tests PRIVATE trace_baseline)
target_compile_definitions(core_tests PRIVATE ZARION_TRACE="$<TARGET_FILE:zarion-trace>")
add_dependencies(core_tests zarion-trace)

# Without -ffp-contract=off, g++ fuses a*b + c inside the AVX-512 walk, and
# the lines would no longer match other machines to the last bit.
add_test(NAME core_has_no_fused_multiply_add
  COMMAND sh -c "! objdump -d '$<TARGET_FILE:zarion_core>' | grep -E 'vfn?m(add|sub)'")
