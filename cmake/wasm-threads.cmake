# The libraries under the page once more, for WebAssembly threads: a module
# on shared memory links only objects compiled for it (atomics and bulk
# memory), so each library gets a twin, NAME_threads, of the same sources,
# include paths, options and definitions, built with -pthread and linked to
# the twins of the libraries it links. What a source file sets for itself
# (KernelCache.cpp's version, RasterLines.cpp's SSE2) holds for both.

function(add_threaded_twin name)
  set(twin ${name}_threads)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    add_library(${twin} INTERFACE)
  else()
    get_target_property(sources ${name} SOURCES)
    add_library(${twin} STATIC EXCLUDE_FROM_ALL ${sources})
    # The directory's options are in the target's own list already.
    foreach(p INCLUDE_DIRECTORIES COMPILE_OPTIONS COMPILE_DEFINITIONS)
      get_target_property(v ${name} ${p})
      if(v)
        set_property(TARGET ${twin} PROPERTY ${p} ${v})
      else()
        set_property(TARGET ${twin} PROPERTY ${p})
      endif()
    endforeach()
    target_compile_options(${twin} PRIVATE -pthread)
  endif()
  foreach(p INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(v ${name} ${p})
    if(v)
      set_property(TARGET ${twin} PROPERTY ${p} ${v})
    endif()
  endforeach()
  target_compile_options(${twin} INTERFACE -pthread)
  target_link_options(${twin} INTERFACE -pthread)
  # What it links, each library of ours replaced by its twin: its own list
  # for building it, the interface's for what links it.
  set(lists INTERFACE_LINK_LIBRARIES INTERFACE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND lists LINK_LIBRARIES PRIVATE)
  endif()
  while(lists)
    list(POP_FRONT lists p scope)
    get_target_property(links ${name} ${p})
    if(NOT links)
      continue()
    endif()
    foreach(l ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(TARGET ${l}_threads)
        target_link_libraries(${twin} ${scope} ${l}_threads)
      elseif(l MATCHES "^zarion_")
        message(FATAL_ERROR "${twin}: ${l} has no twin yet")
      else()
        target_link_libraries(${twin} ${scope} ${l})
      endif()
    endforeach()
  endwhile()
endfunction()

# From the bottom up, so that each finds the twins of what it links.
foreach(name zarion_scene zarion_engines zarion_raster zarion_form zarion_app zarion_headless)
  add_threaded_twin(${name})
endforeach()
