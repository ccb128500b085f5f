// Fixture: an SDK stand-in drawing for itself.
#include <GLES3/gl3.h>
