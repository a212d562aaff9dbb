# moc reads every header a class header includes, as far as it finds them on its include path,
# and the automatic moc step gives it the compiler's own include folders too. Most of what it then
# reads is the C++ standard library, which declares no Qt class and no macro moc needs: about
# three quarters of moc's time went there. moc therefore runs through a small wrapper that leaves
# those folders out; its output is the same (/usr/include stays, for qcustomplot.h).
#
# A test file's moc output depends only on the test class it declares, and the project's headers
# tell moc which of the argument types are QObjects of this program. The test programs' moc
# therefore reads the project's folders only (CURVALO_TEST_MOC, a second wrapper): reading Qt's
# headers as well took moc about a second per test file, and every one of the test files came
# out byte for byte the same without them.

get_target_property(curvalo_real_moc Qt5::moc IMPORTED_LOCATION)
set(CURVALO_MOC_SKIPPED_INCLUDES "|")
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  if(dir MATCHES "/c\\+\\+/|/lib/gcc/|/lib/clang/|/lib/llvm-")
    string(APPEND CURVALO_MOC_SKIPPED_INCLUDES "${dir}|")
  endif()
endforeach()

if(curvalo_real_moc AND NOT CURVALO_MOC_SKIPPED_INCLUDES STREQUAL "|")
  set(CURVALO_REAL_MOC "${curvalo_real_moc}")
  set(wrapper_dir "${CMAKE_BINARY_DIR}/moc")
  function(curvalo_write_moc_wrapper name)
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/moc.sh.in" "${wrapper_dir}/in/${name}" @ONLY)
    file(COPY "${wrapper_dir}/in/${name}" DESTINATION "${wrapper_dir}"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
  endfunction()
  set(CURVALO_MOC_KEPT_INCLUDES "")
  curvalo_write_moc_wrapper(moc)
  set(CURVALO_MOC_KEPT_INCLUDES "${CMAKE_SOURCE_DIR}|${CMAKE_BINARY_DIR}")
  curvalo_write_moc_wrapper(moc-tests)
  set_target_properties(Qt5::moc PROPERTIES IMPORTED_LOCATION "${wrapper_dir}/moc")
  set(CURVALO_TEST_MOC "${wrapper_dir}/moc-tests")
endif()
