// Loading a clip from a clip file: images into surfaces of one shared store, then frames.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/file_io.h"
#include "common/file_limits.h"
#include "common/settings_defaults.h"
#include "graphics/OClip.h"
#include "graphics/clip_file.h"
#include "graphics/clip_images.h"
#include "graphics/pending_frames.h"

namespace rubello {

namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// The clip file being loaded, whose frames may be left pending; empty for loads from memory.
std::string loadingSource;

// The colour key of a frame record: a colour, the top-left pixel's colour, or none.
void ApplyRecordKey(OBitmap& surface, int key) {
    if (key >= 0 && key <= 0xFFFFFF) surface.colourKey = key;
    else if (key == -1 || key > 0xFFFFFF) surface.SetColourKey(-1);
    else surface.colourKey = -1;
}

}  // namespace

bool OClip::Load(const std::string& path) {
    std::string error;
    if (LoadFile(path, defaults::ClipFrameKey, &error)) return true;
    // A missing file is reported by the caller, who knows whether the game can do without it;
    // a file that is there but does not load says why, on one line.
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        (void)std::fprintf(stderr, "Rubello: clip %s does not load: %s\n", path.c_str(), error.c_str());
    return false;
}

bool OClip::LoadFile(const std::string& path, const char* key, std::string* error) {
    ClearContent();
    Reset();
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadWholeFile(path, bytes, MaxClipFileSize, &why))
        return Fail(error, "cannot read the file (" + why + ")");
    const size_t firstPending = PendingFrameCount();
    loadingSource = path;
    const bool loaded = LoadBytes(bytes.data(), bytes.size(), key, error);
    loadingSource.clear();
    if (!loaded) ForgetPendingFramesFrom(firstPending);
    return loaded;
}

bool OClip::LoadBytes(const uint8_t* bytes, size_t size, const char* key, std::string* error) {
    ClearContent();
    Reset();
    ClipFile file;
    std::string reason;
    if (!ParseClipFile(bytes, size, key, file, reason)) return Fail(error, reason);
    return LoadParsed(file, error);
}

bool OClip::LoadParsed(const ClipFile& file, std::string* error) {
    ClearContent();
    Reset();
    store = file.storeSize != 0 ? std::make_shared<DibSection>(file.StoreWidth(), file.StoreHeight()) : nullptr;

    // An image keyed on its own top-left pixel needs its pixels now.
    std::vector<bool> keyedOnPixel(file.images.size(), file.sequences.empty());
    for (const ClipSequence& sequence : file.sequences)
        for (const ClipFrameRecord& record : sequence)
            if ((record.colourKey == -1 || record.colourKey > 0xFFFFFF) && record.image >= 0 &&
                static_cast<size_t>(record.image) < keyedOnPixel.size())
                keyedOnPixel[static_cast<size_t>(record.image)] = true;
    const bool mayDefer = FrameDecodingDeferred() && !loadingSource.empty();

    std::vector<std::unique_ptr<OBitmap>> images(file.images.size());
    for (size_t i = 0; i < file.images.size(); ++i) {
        const std::string* pendingSource = mayDefer && !keyedOnPixel[i] ? &loadingSource : nullptr;
        images[i] = MakeImageSurface(file.images[i], store, static_cast<int>(i), error, pendingSource);
        if (!images[i]) {
            store = nullptr;
            return false;
        }
    }

    if (file.sequences.empty()) {
        for (auto& image : images) {
            image->SetColourKey(-1);
            AddFrame(std::move(image));
        }
        return true;
    }
    std::vector<OBitmap*> firstUse(images.size(), nullptr);
    const bool single = file.sequences.size() == 1;
    for (const ClipSequence& sequence : file.sequences) {
        OClip* target = single ? this : AddChild();
        for (size_t i = 0; i < sequence.size(); ++i) {
            const ClipFrameRecord& record = sequence[i];
            const auto index = static_cast<size_t>(record.image);
            std::unique_ptr<OBitmap> surface = images[index] ? std::move(images[index])
                                                             : std::make_unique<OBitmap>(firstUse[index]);
            if (!firstUse[index]) firstUse[index] = surface.get();
            surface->offsetX = record.offsetX;
            surface->offsetY = record.offsetY;
            ApplyRecordKey(*surface, record.colourKey);
            target->AddFrame(std::move(surface));
            target->SetFrameCommand(record.command, record.param1, record.param2, static_cast<int>(i), -1);
        }
    }
    return true;
}

}  // namespace rubello
