# moc reads every header a class header includes, as far as it finds them on its include path,
# and the automatic moc step gives it the compiler's own include folders too. Most of what it then
# reads is the C++ standard library, which declares no Qt class and no macro moc needs: about
# three quarters of moc's time went there. moc therefore runs through a small wrapper that leaves
# those folders out; its output is the same (/usr/include stays, for qcustomplot.h).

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
  configure_file("${CMAKE_CURRENT_LIST_DIR}/moc.sh.in" "${wrapper_dir}/in/moc" @ONLY)
  file(COPY "${wrapper_dir}/in/moc" DESTINATION "${wrapper_dir}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  set_target_properties(Qt5::moc PROPERTIES IMPORTED_LOCATION "${wrapper_dir}/moc")
endif()
