// Linked into every test binary: gives the tests the locations of the source tree, the build
// folder, the generated Resources and the assembled asset lists (manifests, sound list, map level),
// and a silent audio driver, unless the caller set them.
#include <cstdlib>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("MAZEGAME_SOURCE_DIR", MZ_TEST_SOURCE_DIR, 0);
        setenv("MAZEGAME_BUILD_DIR", MZ_TEST_BUILD_DIR, 0);
        setenv("MAZEGAME_RESOURCES_DIR", MZ_TEST_RESOURCES_DIR, 0);
        setenv("MAZEGAME_ASSET_LISTS_DIR", MZ_TEST_ASSET_LISTS_DIR, 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const TestEnvironment g_environment;

}  // namespace
