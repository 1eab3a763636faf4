# Sound effects and music: synthesised from assets/sounds/sounds.txt and encoded with lame into
# ${MZ_LITE_DIR}/en.lproj/SoundEffects/. The tool keeps a cache so only changed lines re-encode.
find_program(MZ_LAME lame REQUIRED)

set(mz_sound_tool_dir ${PROJECT_SOURCE_DIR}/tools/sound)
set(mz_sound_list ${CMAKE_CURRENT_SOURCE_DIR}/sounds/sounds.txt)
set(mz_sound_stamp ${MZ_STAMP_DIR}/sounds.stamp)
file(GLOB mz_sound_tool_sources CONFIGURE_DEPENDS ${mz_sound_tool_dir}/*.py)

add_custom_command(
  OUTPUT ${mz_sound_stamp}
  COMMAND ${MZ_PYTHON} ${mz_sound_tool_dir}/make_sounds.py
          --list ${mz_sound_list} --out ${MZ_LITE_DIR}
          --cache ${MZ_STAMP_DIR}/sounds-cache.json --lame ${MZ_LAME}
  COMMAND ${CMAKE_COMMAND} -E touch ${mz_sound_stamp}
  DEPENDS ${mz_sound_list} ${mz_sound_tool_sources}
  COMMENT "Synthesising sounds"
  VERBATIM)
add_custom_target(resources_sounds DEPENDS ${mz_sound_stamp})
add_dependencies(resources resources_sounds)
