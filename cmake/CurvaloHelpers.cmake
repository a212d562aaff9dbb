# Shared build helpers. Every folder under src/ is one static library whose
# sources are the .cpp/.h files in that folder; tests/<folder>/tst_*.cpp are
# Qt Test executables linked against the library of the same folder.

set(CURVALO_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../src")
get_filename_component(CURVALO_SOURCE_ROOT "${CURVALO_SOURCE_ROOT}" ABSOLUTE)
get_filename_component(CURVALO_TEST_COMMON_DIR "${CMAKE_CURRENT_LIST_DIR}/../tests/common" ABSOLUTE)

option(CURVALO_UNITY_BUILD "Compile each library's sources in batches (unity build)" ON)
set(CURVALO_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a library's unity build")
# Precompiled for every library; the widget libraries add the widget headers.
set(CURVALO_LIBRARY_PCH <QObject> <QString> <QStringList> <QVector> <QHash> <QMap> <QVariant>
    <QDateTime> <QCoreApplication> <QFile> <QDir> <algorithm> <functional> <memory> <vector>)
set(CURVALO_WIDGETS_PCH <QWidget> <QAction> <QBoxLayout> <QLabel> <QPushButton> <QPainter>)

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
    # Most of a source's compile time goes to the headers it includes: the sources are compiled
    # in batches (file-local helpers need names unique in the library), and a library of more
    # than two batches precompiles the Qt headers its sources share.
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ${CURVALO_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${CURVALO_UNITY_BATCH_SIZE})
    list(LENGTH sources source_count)
    set(translation_units ${source_count})
    if(CURVALO_UNITY_BUILD AND CURVALO_UNITY_BATCH_SIZE GREATER 0)
      math(EXPR translation_units
           "(${source_count} + ${CURVALO_UNITY_BATCH_SIZE} - 1) / ${CURVALO_UNITY_BATCH_SIZE}")
    endif()
    if(translation_units GREATER 2)
      set(pch ${CURVALO_LIBRARY_PCH})
      if(Qt5::Widgets IN_LIST ARG_DEPENDS OR CMAKE_CURRENT_SOURCE_DIR MATCHES "/widgets$")
        list(APPEND pch ${CURVALO_WIDGETS_PCH})
      endif()
      target_precompile_headers(${target} PRIVATE ${pch})
    endif()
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

# curvalo_add_tests(<folder> LIBRARIES <targets...> [ENVIRONMENT <VAR=value...>])
# The tst_<name>.cpp files in the current source folder are built into one program,
# <folder>_tests (slashes as underscores), so the libraries are linked once per folder; every
# file stays one CTest test, "<folder>/tst_<name>". A test file is written as a program of its
# own (QTEST_MAIN and the like): tests/common/testmain.h, included before it, turns its main() into
# an entry the folder's program runs by name (tests/common/testmain.cpp). The program is also
# hard-linked as <folder>_tst_<name>, the test's own program name, which CTest starts: the name,
# and the settings file the program keeps beside itself, stay the test's own. Fixtures live in
# the "data" folder beside the tests; shared fixture code in tests/common (curvalo_test_common,
# linked into every test).
function(curvalo_add_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;ENVIRONMENT" ${ARGN})
  string(REPLACE "/" "_" prefix "${folder}")
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
  if(NOT tests)
    return()
  endif()
  set(exe "${prefix}_tests")
  set(bin_dir "${CMAKE_BINARY_DIR}/tests/bin")
  add_executable(${exe} ${tests})
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${bin_dir}")
  target_link_libraries(${exe} PRIVATE ${ARG_LIBRARIES} curvalo_test_main curvalo_test_common
                        Qt5::Test)
  target_compile_definitions(${exe} PRIVATE
    CURVALO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    CURVALO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    CURVALO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # testmain.h comes first in every test file: through the precompiled header, together with the
  # headers most tests include and QCustomPlot's where the folder's tests use it, or for a folder
  # of one or two tests, where precompiling would cost more than it saves, as a plain include.
  list(LENGTH tests test_count)
  set(pch "${CURVALO_TEST_COMMON_DIR}/testmain.h" <QSignalSpy> <QTemporaryDir> <memory> <vector>)
  foreach(test_source IN LISTS tests)
    file(STRINGS "${test_source}" uses_qcustomplot REGEX "#include <qcustomplot.h>" LIMIT_COUNT 1)
    if(uses_qcustomplot)
      list(APPEND pch <qcustomplot.h>)
      break()
    endif()
  endforeach()
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR test_count LESS 3)
    target_compile_options(${exe} PRIVATE -include "${CURVALO_TEST_COMMON_DIR}/testmain.h")
  else()
    target_precompile_headers(${exe} PRIVATE ${pch})
  endif()
  foreach(test_source IN LISTS tests)
    get_filename_component(name "${test_source}" NAME_WE)
    set(program "${bin_dir}/${prefix}_${name}")
    add_custom_command(TARGET ${exe} POST_BUILD
      COMMAND ln -f "$<TARGET_FILE:${exe}>" "${program}" VERBATIM)
    add_test(NAME "${folder}/${name}" COMMAND "${program}")
    set_tests_properties("${folder}/${name}" PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LANG=C.UTF-8;LC_ALL=C.UTF-8;${ARG_ENVIRONMENT}")
  endforeach()
endfunction()
