# The batch index KVBATCH.NDX, compiled from the batch-input list in data/batch/.
file(GLOB KV_BATCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/batch/*.txt)
list(SORT KV_BATCH_SOURCES)
add_custom_command(
  OUTPUT ${KV_DATA_OUT}/KVBATCH.NDX
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DATA_OUT}
  COMMAND kvbatchc --out ${KV_DATA_OUT}/KVBATCH.NDX ${KV_BATCH_SOURCES}
  DEPENDS kvbatchc ${KV_BATCH_SOURCES}
  COMMENT "Compiling the batch index KVBATCH.NDX"
  VERBATIM)
list(APPEND KV_DATA_OUTPUTS ${KV_DATA_OUT}/KVBATCH.NDX)
