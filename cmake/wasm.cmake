# The WebAssembly build: the core as on the desktop, the page over it, and
# the program that shows under Node that its lines are the desktop's.
include(cmake/headless.cmake)
# The same libraries again for WebAssembly threads (NAME_threads).
include(cmake/wasm-threads.cmake)
include(web/web.cmake)

if(ZARION_TESTS)
  add_executable(core_digest tests/web/core_digest.cpp)
  target_include_directories(core_digest PRIVATE tests/support)
  target_link_libraries(core_digest PRIVATE zarion_engines)
  # One file with the module inside: Node loads it with no fetch of its own.
  target_link_options(core_digest PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                      -sSINGLE_FILE=1)
  # The same on WebAssembly threads, as the render worker of an isolated page
  # builds: a worker for each helper of the tracer's crew, made at the start.
  add_executable(core_digest_threads tests/web/core_digest.cpp)
  target_include_directories(core_digest_threads PRIVATE tests/support)
  target_link_libraries(core_digest_threads PRIVATE zarion_engines_threads)
  target_link_options(core_digest_threads PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                      -Wno-pthreads-mem-growth -sSINGLE_FILE=1
                      "-sPTHREAD_POOL_SIZE=Math.max(require('os').cpus().length-1,1)"
                      -sPTHREAD_POOL_SIZE_STRICT=2 -sEXIT_RUNTIME=1)
endif()

if(ZARION_BENCH)
  include(cmake/wasm-bench.cmake)
endif()
