// The implementations of the header-only image and glTF readers. A desktop links Debian's
// compiled copies; the web build compiles them here, once.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
// tiny_gltf.h brings both stb readers in with it.
#include <tiny_gltf.h>
