// MaterialLayerSetting::TryDeserialize over a file of the pack files; kept apart from the reader so
// that the reader builds without the asset library (the fuzz target compiles it alone).
#include "assets/FileLoader.h"
#include "content/maps/MaterialLayerSetting.h"
#include "system/Exception.h"

namespace MaterialLayer {

Ref<MaterialLayerSetting> MaterialLayerSetting::TryDeserialize(const std::string& filePath) {
    Ref<AFileStream> stream = AssetUtility::FileLoader::LoadFile(filePath);
    if (!stream) throw System::IO::IOException("failed to open material-layer map: " + filePath);
    struct Closer {
        AFileStream& stream;
        ~Closer() { stream.Dispose(); }
    } closer{*stream};
    return TryDeserialize(*stream);
}

}  // namespace MaterialLayer
