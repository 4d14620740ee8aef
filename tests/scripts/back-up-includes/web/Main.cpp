#include "app/LaunchOptions.h"
#include "game/session/GameSession.h"
