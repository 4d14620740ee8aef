#include "Run.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "game/bots/Bot.h"
#include "tests/support/TemporaryFolder.h"
