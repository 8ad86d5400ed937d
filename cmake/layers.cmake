# The layers hold because each library sees the include paths of the layers
# below it alone. Each probe here is one source file compiled with the usage
# of one library, built on its own by a test: a probe that reaches up must
# fail for want of the header, and its twin that reaches down must build, so
# that a failure cannot come from anything but the missing path.
set(layer_probes
  # probe                    library        must   missing header
  engines_includes_scene     zarion_engines build  -
  form_includes_engines      zarion_form    build  -
  window_includes_qt         zarion_window  build  -
  raster_includes_engines    zarion_raster  build  -
  engines_includes_form      zarion_engines fail   Form1.h
  scene_includes_engines     zarion_scene   fail   tracer/Tracer.h
  engines_includes_raster    zarion_engines fail   Raster.h
  raster_includes_form       zarion_raster  fail   Form1.h
  form_includes_raster       zarion_form    fail   Raster.h
  form_includes_qt           zarion_form    fail   QImage
  raster_includes_qt         zarion_raster  fail   QImage
  tool_includes_qt           zarion_tool    fail   QObject
  app_includes_form          zarion_app     build  -
  app_includes_qt            zarion_app     fail   QImage
  form_includes_app          zarion_form    fail   app/App.h
)
function(add_layer_probe probe library must header)
  add_library(layer_probe_${probe} OBJECT EXCLUDE_FROM_ALL tests/layers/${probe}.cpp)
  target_link_libraries(layer_probe_${probe} PRIVATE ${library})
  add_test(NAME Layers.${probe}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_probe_${probe})
  # The probes share the build tree with each other.
  set_tests_properties(Layers.${probe} PROPERTIES RESOURCE_LOCK build_tree)
  if(must STREQUAL "fail")
    string(REPLACE "." "\\." pattern ${header})
    set_tests_properties(Layers.${probe} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory|'${pattern}' file not found")
  endif()
endfunction()
while(layer_probes)
  list(POP_FRONT layer_probes probe library must header)
  add_layer_probe(${probe} ${library} ${must} ${header})
endwhile()
