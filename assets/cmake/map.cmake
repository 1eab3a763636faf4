# The selection map's tables (committed in assets/map/, written with its level document by
# tools/places/generate.py from assets/map/map_layout.json and the place files) go to the GameData
# folder as they are.
file(GLOB mz_map_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/map/*.plist)
set(mz_map_stamp ${MZ_STAMP_DIR}/map.stamp)
if(mz_map_tables)
  add_custom_command(OUTPUT ${mz_map_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MZ_LITE_DIR}/en.lproj/GameData
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mz_map_tables} ${MZ_LITE_DIR}/en.lproj/GameData/
    COMMAND ${CMAKE_COMMAND} -E touch ${mz_map_stamp}
    DEPENDS ${mz_map_tables}
    COMMENT "Map tables"
    VERBATIM)
  add_custom_target(mz_map_tables DEPENDS ${mz_map_stamp})
  add_dependencies(resources mz_map_tables)
endif()
