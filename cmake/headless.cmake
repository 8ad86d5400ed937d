# A Window over the raster alone, with no screen: Form1's handlers draw the
# same pixels on it as in the Qt window.
add_library(zarion_headless STATIC src/headless/RasterWindow.cpp src/headless/Follow.cpp
  src/headless/Wire.cpp)
target_include_directories(zarion_headless PUBLIC src)
target_link_libraries(zarion_headless PUBLIC zarion_app zarion_raster)
