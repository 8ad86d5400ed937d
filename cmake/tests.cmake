# Every test, run by ctest. Window tests run on Qt's offscreen platform.
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)
enable_testing()
include(GoogleTest)

# Tests of the engines, of the form and of the app against the recording
# window double, and of zarion-trace as a process: a folder a layer.
file(GLOB core_test_sources CONFIGURE_DEPENDS tests/engines/*.cpp tests/form/*.cpp tests/app/*.cpp
     tests/tool/*.cpp)
add_executable(core_tests ${core_test_sources} tests/support/ToolRunner.cpp)
target_include_directories(core_tests PRIVATE tests/support)
target_link_libraries(core_tests PRIVATE zarion_tool GTest::gtest GTest::gtest_main)
target_compile_definitions(core_tests PRIVATE ZARION_TRACE="$<TARGET_FILE:zarion-trace>")
add_dependencies(core_tests zarion-trace)
# zarion-trace speaks its environment's language; the tests that read its
# words in Russian ask for Russian, which LANGUAGE settles whatever the rest.
gtest_discover_tests(core_tests PROPERTIES ENVIRONMENT LANGUAGE=ru)

# The picture that follows the charges, on the window with no screen: its
# threads are what the ThreadSanitizer build is for, which stops here.
file(GLOB follow_test_sources CONFIGURE_DEPENDS tests/follow/*.cpp)
add_executable(follow_tests ${follow_test_sources})
target_include_directories(follow_tests PRIVATE tests/support)
target_link_libraries(follow_tests PRIVATE zarion_headless GTest::gtest GTest::gtest_main)
gtest_discover_tests(follow_tests)
if(ZARION_TSAN)
  return()
endif()

# Both read the x86-64 build's objects: the wider walkers and zarion_exact
# exist there alone.
if(ZARION_X86_64)
  # Without -ffp-contract=off, g++ fuses a*b + c inside the vector walks, and
  # the lines would no longer match other machines to the last bit. zarion_engines
  # holds the plain walk and every walker on the divider (its 512-bit divisions
  # show the walkers are there); the walkers that use fused multiply-adds on
  # purpose, for the exact arithmetic, are built from the same source of the
  # walk into zarion_exact, so a contraction in that source shows here too.
  add_test(NAME core_has_no_fused_multiply_add
    COMMAND sh -c "objdump -d '$<TARGET_FILE:zarion_engines>' '$<TARGET_FILE:zarion_form>' > core.s && grep -q 'vdivpd.*zmm' core.s && ! grep -E 'vfn?m(add|sub)' core.s")

  # The files built for wider instructions (their names hold Kernels) share no
  # function by name with the rest: of an inline function compiled both ways
  # the linker keeps one copy, and the one built for AVX-512 would then run on
  # processors without it. The unwinder's reference to the personality routine
  # is data, the same in every file, and is left out.
  add_test(NAME width_files_share_no_code
    COMMAND sh -c "for o\ndo case $o in *Kernels*) nm -C --defined-only \"$o\" | grep ' [WVuv] ' | grep -v ' DW[.]ref[.]' && exit 1\nesac\ndone\nexit 0"
            sh $<TARGET_OBJECTS:zarion_engines> $<TARGET_OBJECTS:zarion_exact>
    COMMAND_EXPAND_LISTS)
endif()

# The walkers valgrind can run, under its memcheck; not in the sanitizers'
# builds, whose instrumented code valgrind cannot run.
if(NOT ZARION_SANITIZE)
  add_test(NAME Tracer.WalkersUnderMemcheck
           COMMAND ${CMAKE_SOURCE_DIR}/tests/tool/memcheck_walkers.sh $<TARGET_FILE:zarion-trace>)
  set_tests_properties(Tracer.WalkersUnderMemcheck PROPERTIES TIMEOUT 600)
endif()

# Tests of the raster alone, with no Qt: what the window's tests cannot see
# through the window.
file(GLOB raster_test_sources CONFIGURE_DEPENDS tests/raster/*.cpp)
add_executable(raster_tests ${raster_test_sources})
target_link_libraries(raster_tests PRIVATE zarion_raster GTest::gtest GTest::gtest_main)
gtest_discover_tests(raster_tests)

file(GLOB window_test_sources CONFIGURE_DEPENDS tests/window/*.cpp)
# The window's pictures are checked against zarion-trace's, run as a process.
add_executable(window_tests ${window_test_sources} tests/support/ToolRunner.cpp)
target_include_directories(window_tests PRIVATE tests/support)
target_compile_definitions(window_tests PRIVATE ZARION_TRACE="$<TARGET_FILE:zarion-trace>")
add_dependencies(window_tests zarion-trace)
target_link_libraries(window_tests PRIVATE zarion_window Qt6::Test GTest::gtest)
gtest_discover_tests(window_tests PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The window on screens of high pixel density, set up by the test's own main
# before Qt starts.
add_executable(window_highdpi_tests tests/highdpi/highdpi_test.cpp)
target_link_libraries(window_highdpi_tests PRIVATE zarion_window Qt6::Test GTest::gtest)
target_include_directories(window_highdpi_tests PRIVATE tests/support tests/window)
gtest_discover_tests(window_highdpi_tests)

# The program on a bare X server, as a person sees it: full screen and zoom,
# with screenshots left in shots/ of the build folder.
add_test(NAME Window.FullScreenAndZoomOnXvfb
         COMMAND ${CMAKE_SOURCE_DIR}/tests/follow/shown_window_test.sh $<TARGET_FILE:zarion>
                 ${CMAKE_BINARY_DIR}/shots ${CMAKE_SOURCE_DIR}/data/examples/4-quadrupole.txt
                 $<TARGET_FILE:zarion-trace>)
set_tests_properties(Window.FullScreenAndZoomOnXvfb PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The page's core against this one: the same scenes traced natively and in
# WebAssembly under Node print the same digests, line for line. The page
# itself is driven in headless Chromium. Both need the web build, with its
# tests, in ZARION_WEB_BUILD (scripts/test makes it).
add_executable(core_digest tests/web/core_digest.cpp)
target_include_directories(core_digest PRIVATE tests/support)
target_link_libraries(core_digest PRIVATE zarion_engines)
set(ZARION_WEB_BUILD "" CACHE PATH "The WebAssembly build the web tests check")
if(ZARION_WEB_BUILD)
  add_test(NAME Web.CoreMatchesNativeBitForBit
    COMMAND sh -c "\"$1\" > native.txt && node \"$2\" > wasm.txt && diff native.txt wasm.txt"
            sh $<TARGET_FILE:core_digest> ${ZARION_WEB_BUILD}/core_digest.js)
  # The same on WebAssembly threads, the lines walked by a crew of helpers as
  # the render worker of an isolated page walks them.
  add_test(NAME Web.ThreadedCoreMatchesNativeBitForBit
    COMMAND sh -c "\"$1\" > native-threads.txt && node \"$2\" > wasm-threads.txt && diff native-threads.txt wasm-threads.txt"
            sh $<TARGET_FILE:core_digest> ${ZARION_WEB_BUILD}/core_digest_threads.js)
  # The page in headless Chromium (web/tests, run by npm test once npm ci has
  # installed web/): its controls, files, menu and touch, and its saved
  # picture against zarion-trace's. Alone, so that the double-click's and
  # the long touch's timing see an idle machine.
  add_test(NAME Web.PageInChromium COMMAND npm test --silent
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/web)
  set_tests_properties(Web.PageInChromium PROPERTIES RUN_SERIAL TRUE TIMEOUT 900
    ENVIRONMENT "ZARION_SITE=${ZARION_WEB_BUILD}/site;ZARION_TRACE=$<TARGET_FILE:zarion-trace>")
endif()

# The installed files, and the Debian package installed and started.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
add_test(NAME Install.DesktopEntryIsValid
         COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_BINARY_DIR}/${app_id}.desktop)
add_test(NAME Install.MetainfoIsValid
         COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml)
add_test(NAME Install.DebianPackageInstallsAndStarts
         COMMAND ${CMAKE_SOURCE_DIR}/tests/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
                 ${icon_sizes})
set_tests_properties(Install.DebianPackageInstallsAndStarts PROPERTIES RUN_SERIAL TRUE TIMEOUT 600 SKIP_RETURN_CODE 77)

# Every catalogue translates every text the program uses, and no other.
find_program(PYTHON3 python3 REQUIRED)
find_program(XGETTEXT xgettext REQUIRED)
add_test(NAME Lang.CataloguesHoldEveryTextTheProgramUses
         COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tests/lang/catalogue_check.py ${CMAKE_SOURCE_DIR})

# What each layer may include.
include(cmake/layers.cmake)
