# The message file KVWINMSG.RND, compiled from data/messages/*.txt. Message 1 is the program version.
file(GLOB KV_MESSAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/messages/*.txt)
add_custom_command(
  OUTPUT ${KV_DATA_OUT}/KVWINMSG.RND
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DATA_OUT}
  COMMAND kvmsgc --version ${KV_PROGRAM_VERSION} --out ${KV_DATA_OUT}/KVWINMSG.RND ${KV_MESSAGE_SOURCES}
  DEPENDS kvmsgc ${KV_MESSAGE_SOURCES}
  COMMENT "Compiling the message file KVWINMSG.RND"
  VERBATIM)
list(APPEND KV_DATA_OUTPUTS ${KV_DATA_OUT}/KVWINMSG.RND)
