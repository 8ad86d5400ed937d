# zarion-trace: the build's lines for a scene read as text, with no window.
add_executable(zarion-trace src/tool/main.cpp src/tool/TraceTool.cpp)
target_link_libraries(zarion-trace PRIVATE zarion_core)
