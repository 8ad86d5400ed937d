# The core's speed in WebAssembly, in the browser and under Node:
# build-web/page_bench.js, one file with the module and the examples inside,
# run by bench/web/run.mjs against the native plain walk.
add_executable(page_bench bench/web/page_bench.cpp)
target_include_directories(page_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(page_bench PRIVATE zarion_headless)
target_link_options(page_bench PRIVATE -sENVIRONMENT=web,node -sALLOW_MEMORY_GROWTH=1
                    -sSINGLE_FILE=1 "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/data/examples@/examples")
# The bench's page beside it, so that one folder serves both.
configure_file(bench/web/index.html ${CMAKE_BINARY_DIR}/page_bench.html COPYONLY)
file(GLOB bench_examples ${CMAKE_SOURCE_DIR}/data/examples/*.txt)
set_property(TARGET page_bench APPEND PROPERTY LINK_DEPENDS ${bench_examples})
