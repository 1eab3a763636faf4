// A role folder outside the role order: scripts/check-layers must refuse this tree.
#include "Classes/app/PlayRecord.h"
