# zarion-trace: the build's lines for a scene file, or its picture, with no
# window. Everything but main() is a library, so that the tests can call its
# printers.
add_library(zarion_tool STATIC src/tool/Options.cpp src/tool/Printers.cpp src/tool/Measured.cpp)
target_include_directories(zarion_tool PUBLIC src)
target_link_libraries(zarion_tool PUBLIC zarion_form zarion_headless)

add_executable(zarion-trace src/tool/main.cpp)
target_link_libraries(zarion-trace PRIVATE zarion_tool)
