# The WebAssembly build: the core as on the desktop, the page over it, and
# the program that shows under Node that its lines are the desktop's.
include(cmake/headless.cmake)
include(web/web.cmake)

if(ZARION_TESTS)
  add_executable(core_digest tests/web/core_digest.cpp)
  target_include_directories(core_digest PRIVATE tests/support)
  target_link_libraries(core_digest PRIVATE zarion_engines)
  # One file with the module inside: Node loads it with no fetch of its own.
  target_link_options(core_digest PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                      -sSINGLE_FILE=1)
endif()

if(ZARION_BENCH)
  include(cmake/wasm-bench.cmake)
endif()
