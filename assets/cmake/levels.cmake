# Level documents (Tiled maps: the places' committed in assets/levels/, the map's written by the
# place stage; both as assembled there) go to the GameData folder as they are; the hint point
# list of every polyline with a hint_name is generated beside them.
set(mz_gamedata_dir ${MZ_LITE_DIR}/en.lproj/GameData)
set(mz_level_docs ${MZ_LISTS_LEVEL_DOCS})
set(mz_level_tool ${PROJECT_SOURCE_DIR}/tools/level/maze_level.py)
set(mz_level_stamp ${MZ_STAMP_DIR}/levels.stamp)
# The maze descriptions go beside them as property lists, for the mazes drawn at run time.
file(GLOB mz_maze_descriptions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/levels/maze_*.json)
set(mz_description_tool ${PROJECT_SOURCE_DIR}/tools/level/description_plist.py)
if(mz_level_docs)
  add_custom_command(OUTPUT ${mz_level_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${mz_gamedata_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mz_level_docs} ${mz_gamedata_dir}
    COMMAND ${MZ_PYTHON} ${mz_level_tool} hints ${mz_level_docs} -o ${mz_gamedata_dir}
    COMMAND ${MZ_PYTHON} ${mz_description_tool} ${mz_maze_descriptions} -o ${mz_gamedata_dir}
    COMMAND ${CMAKE_COMMAND} -E touch ${mz_level_stamp}
    DEPENDS ${MZ_LISTS_levels} ${mz_level_tool} ${mz_maze_descriptions} ${mz_description_tool}
    COMMENT "Level documents and hint point lists"
    VERBATIM)
  add_custom_target(mz_levels DEPENDS ${mz_level_stamp})
  add_dependencies(mz_levels resources_places)
  add_dependencies(resources mz_levels)
endif()

# The generators' own tests (the menu corners; a level with a description is what it
# generates; the map scenery clear of the signs).
if(MAZEGAME_TESTS)
  add_test(NAME tools_level
           COMMAND ${MZ_PYTHON} -m unittest -v test_maze_level test_map_layout
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools/level)
  set_tests_properties(tools_level PROPERTIES
    LABELS "tools"
    TIMEOUT 300
    ENVIRONMENT "MZ_SOURCE_DIR=${PROJECT_SOURCE_DIR};MZ_LISTS_DIR=${MZ_LISTS_DIR};PYTHONDONTWRITEBYTECODE=1")
endif()
