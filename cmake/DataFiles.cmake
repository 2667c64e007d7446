# The programs read chords.txt, muting.txt and tunings.txt from their own
# directory, so every executable the build makes gets fresh copies beside it.
set(TAVRIN_DATA_FILES
  ${PROJECT_SOURCE_DIR}/data/chords.txt
  ${PROJECT_SOURCE_DIR}/data/muting.txt
  ${PROJECT_SOURCE_DIR}/data/muting-4.txt
  ${PROJECT_SOURCE_DIR}/data/muting-7.txt
  ${PROJECT_SOURCE_DIR}/data/tunings.txt)

function(tavrin_copy_data_files target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TAVRIN_DATA_FILES}
            $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
