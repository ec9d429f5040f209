// The desktop links Debian's libstb for the PNG writer; the web compiles it in.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
