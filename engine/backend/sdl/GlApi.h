#pragma once

// OpenGL ES 3: through libepoxy on the desktop, where the driver is loaded at run time; the
// browser's WebGL2 is linked directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
