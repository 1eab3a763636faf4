# Text data of the app: translation tables for every language folder, particle descriptions and
# the game-data files, plus the checker that looks over the whole generated tree.
set(mz_data_src ${CMAKE_CURRENT_SOURCE_DIR})
set(mz_tools ${PROJECT_SOURCE_DIR}/tools)

# Translation tables: one per language folder.
file(GLOB mz_translation_sources CONFIGURE_DEPENDS ${mz_data_src}/translations/*.json)
add_custom_command(
  OUTPUT ${MZ_STAMP_DIR}/translations.stamp
  COMMAND ${MZ_PYTHON} ${mz_tools}/translations/make_translations.py
          --sources ${mz_data_src}/translations --out ${MZ_LITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${MZ_STAMP_DIR}/translations.stamp
  DEPENDS ${mz_translation_sources} ${mz_tools}/translations/make_translations.py
  COMMENT "Writing translation tables"
  VERBATIM)

# Particle descriptions with their embedded textures.
add_custom_command(
  OUTPUT ${MZ_STAMP_DIR}/particles.stamp
  COMMAND ${MZ_PYTHON} ${mz_tools}/particles/make_particles.py
          --source ${mz_data_src}/particles/effects.json --out ${MZ_LITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${MZ_STAMP_DIR}/particles.stamp
  DEPENDS ${mz_data_src}/particles/effects.json ${mz_tools}/particles/make_particles.py
  COMMENT "Writing particle descriptions"
  VERBATIM)

# Game data copied as it is (the dig place's shader; the map's tables come from their own stage).
file(GLOB mz_gamedata_sources CONFIGURE_DEPENDS ${mz_data_src}/gamedata/*)
add_custom_command(
  OUTPUT ${MZ_STAMP_DIR}/gamedata.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MZ_LITE_DIR}/en.lproj/GameData
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${mz_gamedata_sources} ${MZ_LITE_DIR}/en.lproj/GameData/
  COMMAND ${CMAKE_COMMAND} -E touch ${MZ_STAMP_DIR}/gamedata.stamp
  DEPENDS ${mz_gamedata_sources}
  COMMENT "Copying game data"
  VERBATIM)

set(mz_data_stamps ${MZ_STAMP_DIR}/translations.stamp ${MZ_STAMP_DIR}/particles.stamp
    ${MZ_STAMP_DIR}/gamedata.stamp)
add_custom_target(resources_data DEPENDS ${mz_data_stamps})
add_dependencies(resources resources_data)

# The checker over the whole generated tree (every stage's output), and the data tools' own tests.
# Both read the tree that the `resources` target (built by default) has generated.
if(MAZEGAME_TESTS)
  add_test(NAME resources_check
           COMMAND ${MZ_PYTHON} ${mz_tools}/checker/check_resources.py
                   --root ${MZ_LITE_DIR} --assets ${mz_data_src} --lists ${MZ_LISTS_DIR}
                   --sound-report ${CMAKE_BINARY_DIR}/sound-report.txt
                   --art-state ${MZ_STAMP_DIR}/art-state --classes ${PROJECT_SOURCE_DIR}/Classes)
  set_tests_properties(resources_check PROPERTIES LABELS "resources" TIMEOUT 300)
  # The asset tools are one Python package, kept clean by flake8 (tools/.flake8).
  add_test(NAME tools_lint
           COMMAND ${MZ_PYTHON} -m flake8 --config tools/.flake8 tools tests/tools
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(tools_lint PROPERTIES LABELS "tools" TIMEOUT 120)
  foreach(suite sounds translations particles shader checker art_rules)
    add_test(NAME tools_data_${suite}
             COMMAND ${MZ_PYTHON} -m unittest -v test_${suite}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools/data)
    set_tests_properties(tools_data_${suite} PROPERTIES
      LABELS "resources;tools"
      TIMEOUT 300
      ENVIRONMENT "MZ_LITE_DIR=${MZ_LITE_DIR};MZ_ASSETS_DIR=${mz_data_src};MZ_LISTS_DIR=${MZ_LISTS_DIR};PYTHONDONTWRITEBYTECODE=1")
  endforeach()
endif()
