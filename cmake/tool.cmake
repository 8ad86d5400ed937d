# zarion-trace: the build's lines for a scene file, with no window.
add_executable(zarion-trace src/tool/main.cpp src/tool/Options.cpp src/tool/Printers.cpp)
target_link_libraries(zarion-trace PRIVATE zarion_core)
