# The caption file KVCAP.RND, compiled from data/captions/ (row counts, list titles, ws<NNN>.txt).
file(GLOB KV_CAPTION_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/captions/*.txt)
add_custom_command(
  OUTPUT ${KV_DATA_OUT}/KVCAP.RND
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DATA_OUT}
  COMMAND kvcapc --version ${KV_PROGRAM_VERSION} --out ${KV_DATA_OUT}/KVCAP.RND
          ${CMAKE_CURRENT_SOURCE_DIR}/captions
  DEPENDS kvcapc ${KV_CAPTION_SOURCES}
  COMMENT "Compiling the caption file KVCAP.RND"
  VERBATIM)
list(APPEND KV_DATA_OUTPUTS ${KV_DATA_OUT}/KVCAP.RND)
