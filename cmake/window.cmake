# The window: the Qt side of the program, and the program itself.
find_package(Qt6 REQUIRED COMPONENTS Widgets Svg PrintSupport)

# Everything of the window but main(), so that tests and benchmarks can open
# the real window.
add_library(zarion_window STATIC
  src/window/AreaKeys.cpp
  src/window/Canvas.cpp
  src/window/Controls.cpp
  src/window/Dialogs.cpp
  src/window/Examples.cpp
  src/window/Following.cpp
  src/window/MainWindow.cpp
  src/window/MeasureCommands.cpp
  src/window/Menu.cpp
  src/window/Picture.cpp
  src/window/ProbeView.cpp
  src/window/SceneActions.cpp
  src/window/ScreenFit.cpp
  src/window/ScreenReader.cpp
  src/window/Surface.cpp
  src/window/Translation.cpp
  src/window/ViewCommands.cpp
  src/window/WindowCommands.cpp
)
target_include_directories(zarion_window PUBLIC src)
# The picture is printed by drawing its SVG onto the printer, as vectors.
target_link_libraries(zarion_window PUBLIC zarion_headless Qt6::Widgets Qt6::Svg Qt6::PrintSupport)
# A program run from its build folder finds the example scenes in its sources.
# "Ссылка на сцену" puts its link after the address of the page, where the
# school has put one: https://school.example/zarion/ say.
set(ZARION_PAGE_ADDRESS "" CACHE STRING "The address of the page that the window's links open")
target_compile_definitions(zarion_window PRIVATE
  ZARION_SOURCE_EXAMPLES="${CMAKE_SOURCE_DIR}/data/examples"
  ZARION_PAGE_ADDRESS="${ZARION_PAGE_ADDRESS}")

# The window's icon is drawn from the one SVG at build time, so that showing
# it needs no SVG plugin at run time. The same pictures are installed into the
# desktop's icon theme. This is the one list of the sizes: the window takes
# whatever it finds embedded.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_sizes 16 24 32 48 64 128 256)
set(window_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/window-icon)
set(window_icons)
foreach(size ${icon_sizes})
  set(png ${window_icon_dir}/zarion-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${window_icon_dir}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/data/zarion.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/zarion.svg)
  list(APPEND window_icons ${png})
endforeach()
qt_add_resources(zarion_window window_icon PREFIX /icons BASE ${window_icon_dir} FILES ${window_icons})

add_executable(zarion src/main.cpp)
target_link_libraries(zarion PRIVATE zarion_window)
