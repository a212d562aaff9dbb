# Shared build helpers. Every folder under src/ is one static library whose
# sources are the .cpp/.h files in that folder; tests/<folder>/tst_*.cpp are
# Qt Test executables linked against the library of the same folder.

set(CURVALO_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../src")
get_filename_component(CURVALO_SOURCE_ROOT "${CURVALO_SOURCE_ROOT}" ABSOLUTE)
get_filename_component(CURVALO_TEST_COMMON_DIR "${CMAKE_CURRENT_LIST_DIR}/../tests/common" ABSOLUTE)

option(CURVALO_UNITY_BUILD "Compile each library's sources in batches (unity build)" ON)
set(CURVALO_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of a library's unity build")
option(CURVALO_TEST_UNITY_BUILD "Compile each test folder's tst_*.cpp files in batches" ON)
set(CURVALO_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Test files per batch of a test folder's unity build")
# Precompiled for every library; the widget libraries add the widget headers.
set(CURVALO_LIBRARY_PCH <QObject> <QString> <QStringList> <QVector> <QHash> <QMap> <QVariant>
    <QDateTime> <QCoreApplication> <QFile> <QDir> <algorithm> <functional> <memory> <vector>)
set(CURVALO_WIDGETS_PCH <QWidget> <QAction> <QBoxLayout> <QLabel> <QPushButton> <QPainter>)

# curvalo_autogen_follows_sources(<target> <sources...>)
# moc's step of a target runs again when one of the files it read last time changed, not when the
# target gained a file (a source found by the folder's glob): a new test or source with
# #include "x.moc", or a new Q_OBJECT header, then went unscanned and the build failed with a
# missing .moc file or an undefined vtable. The list of the target's files, written to a header
# that is one of the target's files itself, changes when the list does, and moc's step reads it.
function(curvalo_autogen_follows_sources target)
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_files.h")
  list(SORT ARGN)
  list(JOIN ARGN "\n// " files)
  # Written only when it differs: a new configure run alone does not start moc again.
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "// Files of ${target}:\n// ${files}\n" @ONLY)
  target_sources(${target} PRIVATE "${list_file}")
endfunction()

# curvalo_add_library(<target> [DEPENDS <targets...>])
function(curvalo_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    file(GLOB qrcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    add_library(${target} STATIC ${sources} ${headers} ${qrcs})
    curvalo_autogen_follows_sources(${target} ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${CURVALO_SOURCE_ROOT}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    # Most of a source's compile time goes to the headers it includes: the sources are compiled
    # in batches (file-local helpers need names unique in the library), and a library of more
    # than two batches, or one that uses QCustomPlot, compiles on the precompiled Qt headers its
    # sources share (curvalo_library_precompiled_headers, called once the folder's CMakeLists.txt
    # is read, when it is known whether the library uses QCustomPlot).
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ${CURVALO_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${CURVALO_UNITY_BATCH_SIZE})
    list(LENGTH sources source_count)
    set(translation_units ${source_count})
    if(CURVALO_UNITY_BUILD AND CURVALO_UNITY_BATCH_SIZE GREATER 0)
      math(EXPR translation_units
           "(${source_count} + ${CURVALO_UNITY_BATCH_SIZE} - 1) / ${CURVALO_UNITY_BATCH_SIZE}")
    endif()
    set_target_properties(${target} PROPERTIES CURVALO_TRANSLATION_UNITS ${translation_units})
    # Each source includes its class's moc output at its end ("moc_<name>.cpp"), so the moc code
    # is compiled in the source's batch on headers already read. What moc's collected source
    # keeps is the few classes declared in a header alone: too little to load a precompiled
    # header for.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    cmake_language(EVAL CODE
      "cmake_language(DEFER CALL curvalo_library_precompiled_headers [[${target}]])")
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

# curvalo_use_qcustomplot(<target>): links QCustomPlot; its 7,700-line header, which is included in
# sources only, joins the library's precompiled headers.
function(curvalo_use_qcustomplot target)
  target_link_libraries(${target} PUBLIC QCustomPlot::QCustomPlot)
  set_target_properties(${target} PROPERTIES CURVALO_USES_QCUSTOMPLOT ON)
endfunction()

# curvalo_interface_definitions(<variable> <targets...>): the compile definitions the targets
# pass on to what links them (QT_WIDGETS_LIB and the like), directly or through the libraries
# they use.
function(curvalo_interface_definitions variable)
  set(pending ${ARGN})
  set(seen)
  set(result)
  while(pending)
    list(POP_FRONT pending item)
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(definitions ${item} INTERFACE_COMPILE_DEFINITIONS)
    if(definitions)
      list(APPEND result ${definitions})
    endif()
    get_target_property(used ${item} INTERFACE_LINK_LIBRARIES)
    if(used)
      list(APPEND pending ${used})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES result)
  list(SORT result)
  set(${variable} ${result} PARENT_SCOPE)
endfunction()

# curvalo_share_precompiled_headers(<target> <kind> <headers...>)
# Precompiled headers are large (100 to 250 MB) and take half a minute each: targets of one kind
# share one. The first target of a kind precompiles the headers, the later ones reuse them. The
# compiler uses a precompiled header only where every macro defined when it was made is defined
# the same way, so the kind takes in every definition the target's compilations see (its own,
# its folder's and those the libraries it uses pass on), and its compile options.
function(curvalo_share_precompiled_headers target kind)
  get_directory_property(folder_definitions COMPILE_DEFINITIONS)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  get_target_property(options ${target} COMPILE_OPTIONS)
  get_target_property(used ${target} LINK_LIBRARIES)
  curvalo_interface_definitions(passed_on ${used})
  string(SHA1 kind "${kind};${folder_definitions};${definitions};${options};${passed_on}")
  get_property(donor GLOBAL PROPERTY CURVALO_PCH_${kind})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY CURVALO_PCH_${kind} ${target})
  endif()
endfunction()

# curvalo_library_precompiled_headers(<target>): the Qt headers of every library, the widget
# headers where the library sees Qt Widgets and QCustomPlot's where it uses it.
function(curvalo_library_precompiled_headers target)
  get_target_property(translation_units ${target} CURVALO_TRANSLATION_UNITS)
  get_target_property(uses_qcustomplot ${target} CURVALO_USES_QCUSTOMPLOT)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR NOT (translation_units GREATER 2 OR uses_qcustomplot))
    return()
  endif()
  get_target_property(used ${target} LINK_LIBRARIES)
  curvalo_interface_definitions(passed_on ${used})
  set(pch ${CURVALO_LIBRARY_PCH})
  if(QT_WIDGETS_LIB IN_LIST passed_on)
    list(APPEND pch ${CURVALO_WIDGETS_PCH})
  endif()
  if(uses_qcustomplot)
    list(APPEND pch <qcustomplot.h>)
  endif()
  curvalo_share_precompiled_headers(${target} "library;${uses_qcustomplot}" ${pch})
endfunction()

# curvalo_test_precompiled_headers(<test program>)
# Most of a test file's compile time goes to Qt Test and the Qt headers before it: the test folders
# share them precompiled. qcustomplot.h stays out: precompiled, it costs every test file seconds
# of loading, and few tests include it.
function(curvalo_test_precompiled_headers exe)
  # testmain.h defines macros only, so a change to it leaves its preprocessed text as it was:
  # ccache would hand back the precompiled header made from the former one. Its hash, as a
  # definition of the test programs, tells the two apart (and a change to it configures again).
  set(testmain "${CURVALO_TEST_COMMON_DIR}/testmain.h")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${testmain}")
  file(SHA1 "${testmain}" testmain_hash)
  string(SUBSTRING "${testmain_hash}" 0 12 testmain_hash)
  target_compile_definitions(${exe} PRIVATE CURVALO_TESTMAIN_HASH=${testmain_hash})
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    target_compile_options(${exe} PRIVATE -include "${CURVALO_TEST_COMMON_DIR}/testmain.h")
    return()
  endif()
  curvalo_share_precompiled_headers(${exe} "tests"
    "${CURVALO_TEST_COMMON_DIR}/testmain.h" <QSignalSpy> <QTemporaryDir> <memory> <vector>)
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
  # The folder's paths are definitions of the test files, not of the program: the precompiled
  # header the test folders share is made without them (see curvalo_share_precompiled_headers).
  set(paths
    CURVALO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    CURVALO_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    CURVALO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Like a library's sources, the test files are compiled in batches (file-local names must be
  # unique in the folder; the test classes, and so the entries QTEST_MAIN & co. define, are).
  # CMake leaves a source with definitions of its own out of the batches: there the paths are
  # defined by the batch source, before each test file it includes.
  set_target_properties(${exe} PROPERTIES
    UNITY_BUILD ${CURVALO_TEST_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${CURVALO_TEST_UNITY_BATCH_SIZE})
  if(CURVALO_TEST_UNITY_BUILD)
    list(TRANSFORM paths REPLACE "^([A-Z_]+)=(.*)$" "#define \\1 \\2")
    list(JOIN paths "\n" paths)
    set_target_properties(${exe} PROPERTIES UNITY_BUILD_CODE_BEFORE_INCLUDE "${paths}")
  else()
    set_property(SOURCE ${tests} APPEND PROPERTY COMPILE_DEFINITIONS ${paths})
  endif()
  # testmain.h comes first in every test file, through a precompiled header shared by the test
  # folders (see curvalo_test_precompiled_headers).
  curvalo_test_precompiled_headers(${exe})
  # Every test file includes its own moc output, so moc's collected source of the program is
  # empty: compiled on the precompiled header it took seconds of loading it, for nothing.
  set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${exe}_autogen/mocs_compilation.cpp"
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(CURVALO_TEST_MOC)
    set_target_properties(${exe} PROPERTIES AUTOMOC_EXECUTABLE "${CURVALO_TEST_MOC}")
  endif()
  curvalo_autogen_follows_sources(${exe} ${tests})
  foreach(test_source IN LISTS tests)
    get_filename_component(name "${test_source}" NAME_WE)
    set(program "${bin_dir}/${prefix}_${name}")
    add_custom_command(TARGET ${exe} POST_BUILD
      COMMAND ln -f "$<TARGET_FILE:${exe}>" "${program}" VERBATIM)
    add_test(NAME "${folder}/${name}" COMMAND "${program}")
    set_tests_properties("${folder}/${name}" PROPERTIES
      TIMEOUT ${CURVALO_TEST_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LANG=C.UTF-8;LC_ALL=C.UTF-8;${ARG_ENVIRONMENT}")
  endforeach()
endfunction()

# Gives a program the programs' allocator (src/app/programallocator.h): call it before any other
# target_link_libraries of the program, so that mimalloc comes first among its libraries and
# serves the whole process.
function(curvalo_use_program_allocator target)
  if(CURVALO_MIMALLOC)
    target_link_libraries(${target} PRIVATE mimalloc)
    target_compile_definitions(${target} PRIVATE CURVALO_WITH_MIMALLOC)
  endif()
endfunction()
