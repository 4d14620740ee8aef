#pragma once

#include "app/LaunchOptions.h"
#include "game/data/GameData.h"
