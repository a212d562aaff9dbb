# Shared build helpers. Every folder under src/ is one static library whose
# sources are the .cpp/.h files in that folder; tests/<folder>/tst_*.cpp are
# Qt Test executables linked against the library of the same folder.

set(CURVALO_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../src")
get_filename_component(CURVALO_SOURCE_ROOT "${CURVALO_SOURCE_ROOT}" ABSOLUTE)

# curvalo_add_library(<target> [DEPENDS <targets...>])
function(curvalo_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    file(GLOB qrcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    add_library(${target} STATIC ${sources} ${headers} ${qrcs})
    target_include_directories(${target} PUBLIC "${CURVALO_SOURCE_ROOT}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CURVALO_SOURCE_ROOT}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# curvalo_use_widget_headers(<target>): the Qt Widgets include folders without linking the
# library, for code the console links that only hands widget pointers on or calls an interface
# whose implementations live in a GUI-only library.
# The sanitizer's virtual-pointer check would reach for the widgets' type information, which
# lives in the libraries the console must not link, so that one check is off for such a target.
function(curvalo_use_widget_headers target)
  target_include_directories(${target} PRIVATE
    $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  if(CURVALO_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
  endif()
endfunction()

# curvalo_use_qcustomplot(<target>): links QCustomPlot and precompiles its 7,700-line header,
# which is included in sources only.
function(curvalo_use_qcustomplot target)
  target_link_libraries(${target} PUBLIC QCustomPlot::QCustomPlot)
  target_precompile_headers(${target} PRIVATE <qcustomplot.h>)
endfunction()

# curvalo_add_tests(<folder> LIBRARIES <targets...>)
# Each tst_<name>.cpp in the current source folder becomes one executable and
# one CTest test. Fixtures live in the "data" folder beside the tests; shared fixture code in
# tests/common (curvalo_test_common, linked into every test).
function(curvalo_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;ENVIRONMENT" ${ARGN})
  string(REPLACE "/" "_" prefix "${folder}")
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  foreach(test_source IN LISTS tests)
    get_filename_component(name "${test_source}" NAME_WE)
    set(exe "${prefix}_${name}")
    add_executable(${exe} "${test_source}")
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/bin")
    target_link_libraries(${exe} PRIVATE ${ARG_LIBRARIES} curvalo_test_common Qt5::Test)
    target_compile_definitions(${exe} PRIVATE
      CURVALO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
      CURVALO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
      CURVALO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_test(NAME "${folder}/${name}" COMMAND ${exe})
    set_tests_properties("${folder}/${name}" PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LANG=C.UTF-8;LC_ALL=C.UTF-8;${ARG_ENVIRONMENT}")
  endforeach()
endfunction()

# curvalo_use_qcustomplot(<target>): links QCustomPlot and precompiles its 7,700-line header,
# which is included in sources only.
function(curvalo_use_qcustomplot target)
  target_link_libraries(${target} PUBLIC QCustomPlot::QCustomPlot)
  target_precompile_headers(${target} PRIVATE <qcustomplot.h>)
endfunction()
