# The wider vectors of x86-64, each asked for at run time before it runs.

# The walkers that compute quotients and square roots on the multipliers. The
# fused multiply-adds they write out on purpose live here alone, so that a
# check of zarion_engines finds any the compiler slipped into the rest.
add_library(zarion_exact STATIC
  src/engines/tracer/ExactArith.cpp
  src/engines/tracer/Kernels8Exact.cpp
  src/engines/tracer/Kernels4Exact.cpp
)
target_include_directories(zarion_exact PUBLIC src/engines)
target_link_libraries(zarion_exact PUBLIC zarion_scene)
target_compile_options(zarion_exact PRIVATE ${exact_float_options})

# The vector code of each width is compiled, alone in its files, for the
# instructions that width needs; the rest of the program for any x86-64. The
# processor is asked at run time which of them it has before any runs.
set_source_files_properties(src/engines/tracer/Kernels8Divider.cpp PROPERTIES COMPILE_OPTIONS "-mavx512f")
set_source_files_properties(src/engines/tracer/Kernels8Exact.cpp PROPERTIES COMPILE_OPTIONS "-mavx512f;-mfma")
set_source_files_properties(src/engines/tracer/Kernels4Divider.cpp PROPERTIES COMPILE_OPTIONS "-mavx")
set_source_files_properties(src/engines/tracer/Kernels4Exact.cpp PROPERTIES COMPILE_OPTIONS "-mavx2;-mfma")
set_source_files_properties(src/engines/picture/MapKernelsAvx512.cpp PROPERTIES COMPILE_OPTIONS "-mavx512f")
set_source_files_properties(src/engines/picture/MapKernelsAvx2.cpp PROPERTIES COMPILE_OPTIONS "-mavx2")
set_source_files_properties(src/engines/picture/MapKernelsAvx.cpp PROPERTIES COMPILE_OPTIONS "-mavx")

target_sources(zarion_engines PRIVATE
  src/engines/tracer/Kernels8Divider.cpp
  src/engines/tracer/Kernels4Divider.cpp
  src/engines/picture/MapKernelsAvx.cpp
  src/engines/picture/MapKernelsAvx2.cpp
  src/engines/picture/MapKernelsAvx512.cpp
)
target_link_libraries(zarion_engines PUBLIC zarion_exact)

