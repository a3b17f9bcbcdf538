# Installation: `cmake --install build --prefix <prefix>` puts the program in bin/, its core and
# window libraries and the utility library in lib/karvel/, the data files and help pages in
# share/karvel/, and the desktop entry, the icon and the plan file type (application/x-karvel-plan
# for .KV and .KVS) in their XDG places.
install(TARGETS kvwin RUNTIME DESTINATION bin)
# The partner bridge runs beside the program.
install(PROGRAMS ${CMAKE_BINARY_DIR}/bin/kvbridge.py DESTINATION bin)
install(TARGETS kvcore kvui LIBRARY DESTINATION lib/karvel)
if(TARGET kvutil32)
  install(TARGETS kvutil32 LIBRARY DESTINATION lib/karvel)
endif()
install(FILES ${CMAKE_BINARY_DIR}/bin/KVWINMSG.RND ${CMAKE_BINARY_DIR}/bin/KVCAP.RND
              ${CMAKE_BINARY_DIR}/bin/KVBATCH.NDX ${CMAKE_BINARY_DIR}/bin/KVDEFAUL.KVL
        DESTINATION share/karvel)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/help/ DESTINATION share/karvel/help)
if(EXISTS ${CMAKE_SOURCE_DIR}/data/samples)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/samples/ DESTINATION share/karvel/samples)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/karvel.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/karvel-mime.xml DESTINATION share/mime/packages RENAME karvel.xml)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/karvel.svg DESTINATION share/icons/hicolor/scalable/apps)
