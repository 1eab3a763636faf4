# The place files (assets/places/<key>.json) are the source of every place's lines in the
# manifests, the sound list and the map; tools/places/generate.py writes those committed lists,
# and this test fails when one of them is not what the place files give.
if(MAZEGAME_TESTS)
  add_test(NAME tools_places
           COMMAND ${MZ_PYTHON} -m unittest -v test_places
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/tools/places)
  set_tests_properties(tools_places PROPERTIES
    LABELS "tools"
    TIMEOUT 300
    ENVIRONMENT "MZ_SOURCE_DIR=${PROJECT_SOURCE_DIR};PYTHONDONTWRITEBYTECODE=1")
endif()
