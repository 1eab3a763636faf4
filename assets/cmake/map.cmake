# The selection map's tables (written with its level document by the place stage from
# assets/map/map_layout.json and the place files) go to the GameData folder as they are. The
# place stage owns its map/ folder whole, so the folder is copied.
set(mz_map_stamp ${MZ_STAMP_DIR}/map.stamp)
add_custom_command(OUTPUT ${mz_map_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MZ_LITE_DIR}/en.lproj/GameData
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${MZ_LISTS_DIR}/map ${MZ_LITE_DIR}/en.lproj/GameData
  COMMAND ${CMAKE_COMMAND} -E touch ${mz_map_stamp}
  DEPENDS ${MZ_LISTS_map}
  COMMENT "Map tables"
  VERBATIM)
add_custom_target(mz_map_tables DEPENDS ${mz_map_stamp})
add_dependencies(mz_map_tables resources_places)
add_dependencies(resources mz_map_tables)
