#include "app/StreamUtils.h"
