/*
 * Gives textures their default refusal to change size or dimension, which a derived kind replaces
 * by overriding the setter, and holds one pair of anisotropic limits shared by all textures.
 */
#include "engine/render/Texture.h"

#include <string>

#include "system/Exception.h"

namespace VornicEngine {
namespace {

struct AnisotropicLimits {
    // Both limits read as -1 until they are first set.
    int32_t forcedMin = -1;
    int32_t globalMax = -1;
};

AnisotropicLimits& Limits() {
    // Built on the first call, so it is ready even for callers running during static
    // initialisation.
    static AnisotropicLimits limits;
    return limits;
}

}  // namespace

void Texture::Setwidth(int32_t /*width*/) {
    throw System::NotSupportedException("the width of a " + GetType().Name() + " cannot be set");
}

void Texture::Setheight(int32_t /*height*/) {
    throw System::NotSupportedException("the height of a " + GetType().Name() + " cannot be set");
}

void Texture::Setdimension(TextureDimension /*dimension*/) {
    throw System::NotSupportedException("the dimension of a " + GetType().Name() + " cannot be set");
}

void Texture::SetGlobalAnisotropicFilteringLimits(int32_t forcedMin, int32_t globalMax) {
    Limits() = {forcedMin, globalMax};
}

int32_t Texture::globalAnisotropicMin() { return Limits().forcedMin; }
int32_t Texture::globalAnisotropicMax() { return Limits().globalMax; }

}  // namespace VornicEngine
