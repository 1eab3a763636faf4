// A maze-toolkit file that includes a place's header: scripts/check-layers must refuse this tree.
#include "Classes/places/PyramidScene.h"
