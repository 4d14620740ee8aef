#include "game/gameplay/Driver.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "game/data/GameData.h"
