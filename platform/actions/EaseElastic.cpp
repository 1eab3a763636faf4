#include "platform/actions/EaseElastic.h"
