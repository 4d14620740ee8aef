#include <benchmark/benchmark.h>

#include "game/session/GameSession.h"
#include "tests/support/EngineTest.h"
