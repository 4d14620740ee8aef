#include "../../app/LaunchOptions.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "support/TemporaryFolder.h"
#include "tools/palettecheck/PaletteSource.h"
