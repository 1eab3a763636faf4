# Sound effects and music: synthesised from assets/sounds/sounds.txt (music and jingles written as
# MIDI and rendered by fluidsynth with MuseScore's General MIDI SoundFont) and encoded with lame
# into ${MZ_LITE_DIR}/en.lproj/SoundEffects/. The tool keeps a cache so only changed lines re-encode.
find_program(MZ_LAME lame REQUIRED)
find_program(MZ_FLUIDSYNTH fluidsynth REQUIRED)
set(mz_soundfont /usr/share/sounds/sf3/MuseScore_General_Lite.sf3)
if(NOT EXISTS ${mz_soundfont})
  message(FATAL_ERROR "${mz_soundfont} is missing: scripts/install-deps installs "
                      "musescore-general-soundfont-small")
endif()
set(mz_sound_licence ${MZ_RESOURCES_DIR}/Licences/MuseScore_General.txt)

set(mz_sound_tool_dir ${PROJECT_SOURCE_DIR}/tools/sound)
# The sound list as the place stage assembles it (shared sections + every place's).
set(mz_sound_list ${MZ_LISTS_DIR}/sounds/sounds.txt)
set(mz_sound_stamp ${MZ_STAMP_DIR}/sounds.stamp)
file(GLOB mz_sound_tool_sources CONFIGURE_DEPENDS ${mz_sound_tool_dir}/*.py)

add_custom_command(
  OUTPUT ${mz_sound_stamp}
  COMMAND ${MZ_PYTHON} ${mz_sound_tool_dir}/make_sounds.py
          --list ${mz_sound_list} --out ${MZ_LITE_DIR}
          --cache ${MZ_STAMP_DIR}/sounds-cache.json --lame ${MZ_LAME} --fluidsynth ${MZ_FLUIDSYNTH}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/sounds/licences/MuseScore_General.txt
          ${mz_sound_licence}
  COMMAND ${CMAKE_COMMAND} -E touch ${mz_sound_stamp}
  DEPENDS ${MZ_LISTS_sounds} ${mz_sound_tool_sources} ${CMAKE_CURRENT_SOURCE_DIR}/sounds/licences/MuseScore_General.txt
  COMMENT "Synthesising sounds"
  VERBATIM)
add_custom_target(resources_sounds DEPENDS ${mz_sound_stamp})
add_dependencies(resources_sounds resources_places)
add_dependencies(resources resources_sounds)
