#include "platform/actions/EaseRateAction.h"
