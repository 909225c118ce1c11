// LightProbeTweak has no behaviour; this file gives its type registration a home in the library.
#include "content/render/LightProbeTweak.h"
