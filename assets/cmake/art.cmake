# Pictures and sprite sheets: every sheet of the manifests (as the place stage assembles them)
# drawn by tools/art/ into <code>.lproj/Textures/ (localised sheets in all language folders, the
# others in en.lproj only).
# Backgrounds of places show the walls of their level documents, and hint sheets hold as many
# pieces as the hint point lists, so the stage re-runs when those change. The tool itself skips
# sheets whose inputs are unchanged.
set(mz_art_tools ${PROJECT_SOURCE_DIR}/tools/art)
file(GLOB mz_art_sources CONFIGURE_DEPENDS ${mz_art_tools}/*.py)
# The manifests and level documents as the place stage assembles them (their folders' digests).
set(mz_art_manifest ${MZ_LISTS_manifest})
set(mz_art_levels ${MZ_LISTS_levels})
file(GLOB mz_art_translations CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/translations/*)
# The species and the shared art themes are data of their own; the places' themes are read from
# their place files.
file(GLOB mz_art_places CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/places/*.json
     ${PROJECT_SOURCE_DIR}/assets/art/*.json ${PROJECT_SOURCE_DIR}/tools/places/*.py)
set(mz_art_stamp ${MZ_STAMP_DIR}/art.stamp)
# The vector art library, an npm project of its own installed by scripts/install-deps.
set(mz_art_library ${PROJECT_SOURCE_DIR}/assets/art-library/node_modules/fluentui-emoji)
if(NOT EXISTS ${mz_art_library}/icons/flat OR NOT EXISTS ${mz_art_library}/LICENSE)
  message(FATAL_ERROR "The art library is missing (${mz_art_library}/icons/flat): run "
                      "scripts/install-deps, which installs it with npm ci in assets/art-library.")
endif()
set(mz_art_licence ${MZ_RESOURCES_DIR}/Licences/fluentui-emoji.txt)
set(mz_art_depends ${mz_art_sources} ${mz_art_manifest} ${mz_art_levels} ${mz_art_translations} ${mz_art_places}
    ${mz_art_library}/package.json)
# The hint point lists are written by the level stage into GameData from the level documents
# (already among the inputs above); run after that stage when it exists. Stages are included in
# name order, so the check waits until the whole folder has been read.
function(mz_art_after_levels)
  if(TARGET mz_levels)
    add_dependencies(resources_art mz_levels)
  endif()
endfunction()
cmake_language(DEFER CALL mz_art_after_levels)

add_custom_command(
  OUTPUT ${mz_art_stamp}
  COMMAND ${CMAKE_COMMAND} -E env MZ_ART_LIBRARY=${mz_art_library}
          ${MZ_PYTHON} ${mz_art_tools}/generate.py
          --manifest ${MZ_LISTS_DIR}/manifest
          --out ${MZ_LITE_DIR}
          --assets ${PROJECT_SOURCE_DIR}/assets
          --levels ${MZ_LISTS_DIR}/levels
          --gamedata ${MZ_LITE_DIR}/en.lproj/GameData
          --translations ${PROJECT_SOURCE_DIR}/assets/translations
          --state ${MZ_STAMP_DIR}/art-state
          --licence ${mz_art_licence}
  COMMAND ${MZ_PYTHON} ${mz_art_tools}/contact_sheet.py --lite ${MZ_LITE_DIR}
          --out ${PROJECT_BINARY_DIR}/contact-sheet.png
  COMMAND ${CMAKE_COMMAND} -E touch ${mz_art_stamp}
  DEPENDS ${mz_art_depends}
  COMMENT "Drawing pictures and packing sprite sheets"
  VERBATIM)
add_custom_target(resources_art DEPENDS ${mz_art_stamp})
add_dependencies(resources_art resources_places)
add_dependencies(resources resources_art)

# The contact sheet of the title, map and ambulance sheets (<build>/contact-sheet.png) is written
# with every drawing run; this target writes it again on request.
add_custom_target(art_contact_sheet
  COMMAND ${MZ_PYTHON} ${mz_art_tools}/contact_sheet.py --lite ${MZ_LITE_DIR}
          --out ${PROJECT_BINARY_DIR}/contact-sheet.png
  DEPENDS resources_art
  COMMENT "Contact sheet of the title, map and ambulance pictures"
  VERBATIM)

if(MAZEGAME_TESTS)
  foreach(suite art art_data library walls)
    add_test(NAME tools_${suite}
             COMMAND ${MZ_PYTHON} -m unittest -v test_${suite}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools/art)
    set_tests_properties(tools_${suite} PROPERTIES
      LABELS "resources;tools"
      TIMEOUT 300
      ENVIRONMENT "MZ_LITE_DIR=${MZ_LITE_DIR};MZ_SOURCE_DIR=${PROJECT_SOURCE_DIR};MZ_LISTS_DIR=${MZ_LISTS_DIR};MZ_ART_LIBRARY=${mz_art_library};PYTHONDONTWRITEBYTECODE=1")
  endforeach()
endif()
