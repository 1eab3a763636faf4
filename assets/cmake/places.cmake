# The place files (assets/places/<key>.json) are the only source of every place's lines in the
# manifests, the sound list and the map; none of those lines is committed. tools/places/generate.py
# assembles every list the other stages read into ${MZ_LISTS_DIR} (manifest/, sounds/, levels/,
# map/, laid out as under assets/): the committed lists with the places' parts written in where
# their marker line stands, each place's manifest 5NN_<key>.txt, and the map's level and tables
# (from assets/map/map_layout.json). A stage depends on the digest of the folder it reads
# (<folder>.sha256), which changes only when that folder's text does, so a place's new sound
# re-runs the sound stage and not the drawing.
set(mz_places_tools ${PROJECT_SOURCE_DIR}/tools/places)
file(GLOB mz_places_inputs CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/assets/places/*.json
     ${PROJECT_SOURCE_DIR}/assets/manifest/*.txt
     ${PROJECT_SOURCE_DIR}/assets/levels/level_*.plhs
     ${PROJECT_SOURCE_DIR}/assets/map/*.plist
     ${PROJECT_SOURCE_DIR}/assets/map/map_layout.json
     ${mz_places_tools}/*.py)
# The folders themselves too: a removed place file leaves only older inputs behind, but changes
# its folder's time, so the lists are assembled again without it.
set(mz_places_inputs ${mz_places_inputs} ${PROJECT_SOURCE_DIR}/assets/sounds/sounds.txt
    ${PROJECT_SOURCE_DIR}/tools/level/map_level.py ${PROJECT_SOURCE_DIR}/tools/level/maze_level.py
    ${PROJECT_SOURCE_DIR}/tools/common.py
    ${PROJECT_SOURCE_DIR}/assets/places ${PROJECT_SOURCE_DIR}/assets/manifest
    ${PROJECT_SOURCE_DIR}/assets/levels ${PROJECT_SOURCE_DIR}/assets/map)
foreach(folder manifest sounds levels map)
  set(MZ_LISTS_${folder} ${MZ_LISTS_DIR}/${folder}.sha256)
endforeach()
add_custom_command(
  OUTPUT ${MZ_LISTS_manifest} ${MZ_LISTS_sounds} ${MZ_LISTS_levels} ${MZ_LISTS_map}
  COMMAND ${MZ_PYTHON} ${mz_places_tools}/generate.py --source ${PROJECT_SOURCE_DIR} --out ${MZ_LISTS_DIR}
  DEPENDS ${mz_places_inputs}
  COMMENT "Assembling the asset lists from the place files"
  VERBATIM)
# The level documents the level stage copies and reads for hint routes: the places' (committed)
# and the map's, which this stage writes.
file(GLOB mz_level_names RELATIVE ${PROJECT_SOURCE_DIR}/assets/levels CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/assets/levels/level_*.plhs)
list(APPEND mz_level_names level_00_selection.plhs)
list(REMOVE_DUPLICATES mz_level_names)
list(SORT mz_level_names)
list(TRANSFORM mz_level_names PREPEND ${MZ_LISTS_DIR}/levels/ OUTPUT_VARIABLE MZ_LISTS_LEVEL_DOCS)
add_custom_target(resources_places DEPENDS ${MZ_LISTS_manifest} ${MZ_LISTS_sounds} ${MZ_LISTS_levels} ${MZ_LISTS_map})
add_dependencies(resources resources_places)

if(MAZEGAME_TESTS)
  add_test(NAME tools_places
           COMMAND ${MZ_PYTHON} -m unittest -v test_places
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools/places)
  set_tests_properties(tools_places PROPERTIES
    LABELS "tools"
    TIMEOUT 300
    ENVIRONMENT "MZ_SOURCE_DIR=${PROJECT_SOURCE_DIR};MZ_LISTS_DIR=${MZ_LISTS_DIR};PYTHONDONTWRITEBYTECODE=1")
endif()
