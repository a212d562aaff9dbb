# Generates the embedded version texts at configure time: the version text
# "v<major>.<minor>-<patch>-g<hash>" from the VERSION file and the current
# commit, and the full commit identifier ("<?>" outside a git checkout).

set(CURVALO_COMMIT_HASH "<?>")
set(CURVALO_COMMIT_SHORT "<?>")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${CMAKE_SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse HEAD
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE result ERROR_QUIET)
  if(result EQUAL 0 AND hash)
    set(CURVALO_COMMIT_HASH "${hash}")
    string(SUBSTRING "${hash}" 0 8 CURVALO_COMMIT_SHORT)
  endif()
  # Re-run configure when HEAD moves so the texts follow the checkout: HEAD
  # itself, the branch it names (loose or packed) and nothing else.
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --symbolic-full-name HEAD
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    OUTPUT_VARIABLE head_ref OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  foreach(git_file HEAD "${head_ref}" packed-refs)
    if(git_file AND EXISTS "${CMAKE_SOURCE_DIR}/.git/${git_file}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/.git/${git_file}")
    endif()
  endforeach()
endif()

set(CURVALO_VERSION_TEXT
  "v${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}-${PROJECT_VERSION_PATCH}-g${CURVALO_COMMIT_SHORT}")
set(CURVALO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
file(WRITE "${CURVALO_GENERATED_DIR}/version/version.txt.in" "${CURVALO_VERSION_TEXT}")
file(WRITE "${CURVALO_GENERATED_DIR}/version/commit_hash.txt.in" "${CURVALO_COMMIT_HASH}")
configure_file("${CURVALO_GENERATED_DIR}/version/version.txt.in"
  "${CURVALO_GENERATED_DIR}/version/version.txt" COPYONLY)
configure_file("${CURVALO_GENERATED_DIR}/version/commit_hash.txt.in"
  "${CURVALO_GENERATED_DIR}/version/commit_hash.txt" COPYONLY)
configure_file("${CMAKE_SOURCE_DIR}/resources/version/version_history.txt"
  "${CURVALO_GENERATED_DIR}/version/version_history.txt" COPYONLY)
file(WRITE "${CURVALO_GENERATED_DIR}/version/version.qrc.in"
"<RCC>
  <qresource prefix=\"/version\">
    <file>version.txt</file>
    <file>commit_hash.txt</file>
    <file>version_history.txt</file>
  </qresource>
</RCC>
")
configure_file("${CURVALO_GENERATED_DIR}/version/version.qrc.in"
  "${CURVALO_GENERATED_DIR}/version/version.qrc" COPYONLY)
message(STATUS "Curvalo version text: ${CURVALO_VERSION_TEXT}")
