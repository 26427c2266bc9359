#pragma once
#include "match/GameManager.h"
