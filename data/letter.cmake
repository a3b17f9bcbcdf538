# The default client letter template KVDEFAUL.KVL, copied beside the program; the letter code
# copies it into a data folder that has none.
set(KV_LETTER_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/letter/KVDEFAUL.KVL)
add_custom_command(
  OUTPUT ${KV_DATA_OUT}/KVDEFAUL.KVL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DATA_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${KV_LETTER_SOURCE} ${KV_DATA_OUT}/KVDEFAUL.KVL
  DEPENDS ${KV_LETTER_SOURCE}
  COMMENT "Copying the default letter template KVDEFAUL.KVL"
  VERBATIM)
list(APPEND KV_DATA_OUTPUTS ${KV_DATA_OUT}/KVDEFAUL.KVL)
