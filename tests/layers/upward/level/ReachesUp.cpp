// A level-runtime file that includes a game header: scripts/check-layers must refuse this tree.
#include "Classes/maze/BaseMaze.h"
