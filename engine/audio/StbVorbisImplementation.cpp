// The Ogg Vorbis decoder's implementation, compiled once; every other file that includes
// stb_vorbis.h defines STB_VORBIS_HEADER_ONLY first.
#include <stb_vorbis.h>
