# The help pages (data/help/*.html and topics.ini), copied beside the program into help/.
file(GLOB KV_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/help/*)
foreach(src IN LISTS KV_HELP_SOURCES)
  get_filename_component(name ${src} NAME)
  add_custom_command(
    OUTPUT ${KV_DATA_OUT}/help/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_DATA_OUT}/help
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${KV_DATA_OUT}/help/${name}
    DEPENDS ${src}
    VERBATIM)
  list(APPEND KV_DATA_OUTPUTS ${KV_DATA_OUT}/help/${name})
endforeach()
