#pragma once

#include "game/bots/Bot.h"
#include "game/gameplay/Level.h"
