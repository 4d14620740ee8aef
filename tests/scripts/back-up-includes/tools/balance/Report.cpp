#include "app/LevelsRun.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "game/bots/Bot.h"
