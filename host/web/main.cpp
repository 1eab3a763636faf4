// The browser page's program: sets the game up on the page's canvas and returns; the browser's
// animation callback drives every frame from then on.

#include <cstdio>

#include "host/web/WebHost.h"

int main() {
    if (!mazegame::WebHost::shared().open()) {
        std::fprintf(stderr, "mazegame: the game could not start in this browser\n");
        return 1;
    }
    return 0;
}
