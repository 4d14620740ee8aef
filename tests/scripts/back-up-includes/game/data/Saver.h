#pragma once

#include "game/gameplay/Move.h"
