# The selection map's tables (those of assets/map/ and those the place stage writes with the map's
# level document from assets/map/map_layout.json and the place files, as assembled there) go to
# the GameData folder as they are.
set(mz_map_tables ${MZ_LISTS_MAP_TABLES})
set(mz_map_stamp ${MZ_STAMP_DIR}/map.stamp)
if(mz_map_tables)
  add_custom_command(OUTPUT ${mz_map_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MZ_LITE_DIR}/en.lproj/GameData
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mz_map_tables} ${MZ_LITE_DIR}/en.lproj/GameData/
    COMMAND ${CMAKE_COMMAND} -E touch ${mz_map_stamp}
    DEPENDS ${MZ_LISTS_map}
    COMMENT "Map tables"
    VERBATIM)
  add_custom_target(mz_map_tables DEPENDS ${mz_map_stamp})
  add_dependencies(mz_map_tables resources_places)
  add_dependencies(resources mz_map_tables)
endif()
