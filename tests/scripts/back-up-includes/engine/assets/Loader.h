#pragma once

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
