# Installs the build into PREFIX and checks that the installed tavrin-find
# finds its tables in share/tavrin, and prefers copies kept beside it.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "install failed: ${result}")
endif()

set(find "${PREFIX}/bin/tavrin-find")
foreach(installed share/tavrin/chords.txt share/tavrin/muting.txt
        share/applications/org.tavrin.Tavrin.desktop share/metainfo/org.tavrin.Tavrin.metainfo.xml
        share/icons/hicolor/scalable/apps/org.tavrin.Tavrin.svg
        share/icons/hicolor/48x48/apps/org.tavrin.Tavrin.png)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
if(EXISTS "${PREFIX}/bin/chords.txt")
  message(FATAL_ERROR "the tables belong in share/tavrin, not bin")
endif()

execute_process(COMMAND "${find}" --tones 0,4,7 --doubling on --muting any --filters none
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "\n348 voicings found\n$")
  message(FATAL_ERROR "installed tavrin-find failed (${result}): ${err}")
endif()

# A user's own tables beside the program win over the installed ones.
file(WRITE "${PREFIX}/bin/chords.txt" "my chord\nO---O--O----\n")
file(WRITE "${PREFIX}/bin/muting.txt" "oooooo\n")
execute_process(COMMAND "${find}" --list-chords OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT out STREQUAL "my chord\n")
  message(FATAL_ERROR "tables beside the program not preferred: ${out}")
endif()
