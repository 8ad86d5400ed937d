# The page: the core compiled to WebAssembly with a window of its own, and the
# static site around it. Everything the site needs lands in
# ${CMAKE_BINARY_DIR}/site, which any static server can serve as it is.
set(site_dir ${CMAKE_BINARY_DIR}/site)
set(web_dir ${CMAKE_CURRENT_LIST_DIR})

# zarion.js and zarion.wasm: an ES module whose default export makes the
# module; the page imports it.
set(page_sources ${web_dir}/src/PageWindow.cpp ${web_dir}/src/Bindings.cpp)
set(page_link_options
  -O2 -msimd128 -lembind
  -sENVIRONMENT=web,worker
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createZarion)
add_executable(zarion_page ${page_sources})
target_include_directories(zarion_page PRIVATE ${web_dir}/src)
target_link_libraries(zarion_page PRIVATE zarion_headless)
target_compile_options(zarion_page PRIVATE -O2 -msimd128)
target_link_options(zarion_page PRIVATE ${page_link_options}
  -sALLOW_MEMORY_GROWTH=1
  # A long build keeps its segments; the memory grows from here as it must.
  -sINITIAL_MEMORY=33554432)
set_target_properties(zarion_page PROPERTIES
  OUTPUT_NAME zarion
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${site_dir})

# zarion-threads.js, .wasm and .worker.js: the same module on WebAssembly
# threads, for the render worker of a page that is cross-origin isolated.
# The tracer's crew asks for a helper a processor but the caller's, and a
# thread only starts once its worker has returned to its event loop, which
# a build run to its end never does: so every helper's worker is made as
# the module starts, and a crew asking for more than there are is told
# there are none (it then walks with those it has).
add_executable(zarion_page_threads ${page_sources})
target_include_directories(zarion_page_threads PRIVATE ${web_dir}/src)
target_link_libraries(zarion_page_threads PRIVATE zarion_headless_threads)
target_compile_options(zarion_page_threads PRIVATE -O2 -msimd128)
target_link_options(zarion_page_threads PRIVATE ${page_link_options}
  "-sPTHREAD_POOL_SIZE=Math.max(navigator.hardwareConcurrency-1,1)"
  -sPTHREAD_POOL_SIZE_STRICT=2
  # Shared memory that grows makes the script's views of it slower to
  # reach, but the script only reads a request and an answer there: against
  # a fixed 256 MiB the worst case took as long (bench/web/follow.mjs), and
  # starting small keeps the page small where it draws little.
  -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth
  -sINITIAL_MEMORY=33554432)
set_target_properties(zarion_page_threads PROPERTIES
  OUTPUT_NAME zarion-threads
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${site_dir})

# The example files in their order; the page reads their names in the menu
# from the files themselves, as the desktop does.
file(GLOB example_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/examples/*.txt)
list(SORT example_files)
set(example_list "")
foreach(path ${example_files})
  get_filename_component(name ${path} NAME)
  string(REPLACE "\\" "\\\\" name "${name}")
  string(REPLACE "\"" "\\\"" name "${name}")
  if(example_list)
    string(APPEND example_list ",\n")
  endif()
  string(APPEND example_list "  \"${name}\"")
endforeach()
file(CONFIGURE OUTPUT ${site_dir}/examples/list.json CONTENT "[\n${example_list}\n]\n")

configure_file(${web_dir}/site/index.html ${site_dir}/index.html COPYONLY)

# Every script, style sheet and the manifest in the folder go to the site as
# they are, so a new module cannot be left out of it. The service worker is
# written from its code with the list of the site's files above it.
file(GLOB site_files CONFIGURE_DEPENDS ${web_dir}/site/*.js ${web_dir}/site/*.css
  ${web_dir}/site/*.webmanifest)
list(FILTER site_files EXCLUDE REGEX "/sw\\.js$")
set(site_copies)
foreach(path ${site_files})
  get_filename_component(name ${path} NAME)
  add_custom_command(OUTPUT ${site_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${path} ${site_dir}/${name}
    DEPENDS ${path})
  list(APPEND site_copies ${site_dir}/${name})
endforeach()
foreach(path ${example_files})
  get_filename_component(name ${path} NAME)
  add_custom_command(OUTPUT ${site_dir}/examples/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${path} ${site_dir}/examples/${name}
    DEPENDS ${path})
  list(APPEND site_copies ${site_dir}/examples/${name})
endforeach()
# The font the page carries for its labels goes with its licence.
add_custom_command(OUTPUT ${site_dir}/font-licence.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${ZARION_LABEL_FONT_LICENCE} ${site_dir}/font-licence.txt
  DEPENDS ${ZARION_LABEL_FONT_LICENCE})
list(APPEND site_copies ${site_dir}/font-licence.txt)
add_custom_command(OUTPUT ${site_dir}/zarion.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/zarion.svg ${site_dir}/zarion.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/data/zarion.svg)
list(APPEND site_copies ${site_dir}/zarion.svg)

# The icons of the page installed as an application, drawn from the same SVG
# as the desktop's.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 192 512)
  set(png ${site_dir}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/data/zarion.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/data/zarion.svg)
  list(APPEND site_copies ${png})
endforeach()

# Every file of the site but the worker, relative to the site, for the
# worker to keep: what is built, what is copied, what is configured.
set(site_names index.html examples/list.json zarion.js zarion.wasm
  zarion-threads.js zarion-threads.wasm zarion-threads.worker.js)
foreach(path ${site_copies})
  file(RELATIVE_PATH name ${site_dir} ${path})
  list(APPEND site_names ${name})
endforeach()
list(SORT site_names)
list(JOIN site_names "\n" site_lines)
set(site_list ${CMAKE_BINARY_DIR}/site-files.txt)
file(CONFIGURE OUTPUT ${site_list} CONTENT "${site_lines}\n")
add_custom_command(OUTPUT ${site_dir}/sw.js
  COMMAND ${CMAKE_COMMAND} -Dsite=${site_dir} -Dlist=${site_list} -Dcode=${web_dir}/site/sw.js
          -P ${web_dir}/worker.cmake
  DEPENDS zarion_page zarion_page_threads ${site_copies} ${site_dir}/index.html ${site_dir}/examples/list.json
          ${site_list} ${web_dir}/site/sw.js ${web_dir}/worker.cmake
  VERBATIM)
add_custom_target(zarion_site ALL DEPENDS zarion_page zarion_page_threads ${site_copies} ${site_dir}/sw.js)
