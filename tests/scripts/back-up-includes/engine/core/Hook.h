#pragma once

#include "game/data/GameData.h"
