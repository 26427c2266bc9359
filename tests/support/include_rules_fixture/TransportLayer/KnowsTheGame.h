#pragma once
#include "screens/UIScreen.h"
#include "engine/core/Log.h"
