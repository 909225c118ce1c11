/*
 * Lists each Terrain from construction to destruction, in the order they were made; activeTerrains
 * filters that list anew on every call.
 */
#include "engine/Terrain.h"

#include <algorithm>

namespace VornicEngine {
namespace {

std::vector<Terrain*>& All() {
    static std::vector<Terrain*> terrains;
    return terrains;
}

}  // namespace

Terrain::Terrain() { All().push_back(this); }
Terrain::Terrain(const Terrain& other)
    : Behaviour(other),
      m_lightmapIndex(other.m_lightmapIndex),
      m_lightmapScaleOffset(other.m_lightmapScaleOffset),
      m_heightmapPixelError(other.m_heightmapPixelError) {
    // A copy does not run the default constructor, so it has to list itself.
    All().push_back(this);
}
Terrain::~Terrain() { std::erase(All(), this); }

std::vector<Terrain*> Terrain::activeTerrains() {
    std::vector<Terrain*> out;
    for (Terrain* terrain : All()) {
        if (terrain->isActiveAndEnabled()) out.push_back(terrain);
    }
    return out;
}

}  // namespace VornicEngine
