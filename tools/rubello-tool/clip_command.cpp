// rubello-tool clip: looks inside clip files (info), turns them into PNG files (export) and
// makes them from PNG files and a manifest (build).
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "arguments.h"
#include "clip_manifest.h"
#include "commands.h"
#include "common/file_io.h"
#include "common/png_file.h"
#include "common/settings_defaults.h"
#include "graphics/ClipWriter.h"
#include "graphics/OClip.h"
#include "graphics/clip_file.h"
#include "graphics/clip_images.h"

namespace rubello::tool {

namespace {

constexpr char Usage[] =
    "usage: rubello-tool clip info FILE | clip export FILE DIR | clip build MANIFEST OUT  [--key KEY]";
// Compared with the key's length in bytes in RunClipCommand before any file is touched.
constexpr size_t KeyLength = 8;

// Reads and checks a clip file the way the game loads it; prints one error line on failure.
bool LoadChecked(const std::string& path, const std::string& key, ClipFile& file, OClip& clip) {
    std::string error;
    // The clip is only built when the file was read; both steps report through the same error
    // text, printed once with the path in front.
    if (!ReadClipFile(path, key.c_str(), file, error) || !clip.LoadParsed(file, &error)) {
        Fail(path + ": " + error);
        return false;
    }
    return true;
}

int Info(const std::string& path, const std::string& key) {
    ClipFile file;
    OClip clip;
    if (!LoadChecked(path, key, file, clip)) return 1;
    // Ordered so the keys come out in the order they are set here, not sorted.
    nlohmann::ordered_json out;
    out["store"] = {{"width", file.StoreWidth()}, {"height", file.StoreHeight()}};
    out["images"] = nlohmann::ordered_json::array();
    for (const ClipImage& image : file.images) {
        nlohmann::ordered_json entry = {{"width", image.width}, {"height", image.height}, {"kind", image.kind}};
        entry["jpeg"] = IsJpegKind(image.kind);
        entry["mask"] = HasMaskKind(image.kind);
        // Only JPEG kinds carry a compressed length; other entries have no such key.
        if (IsJpegKind(image.kind)) entry["jpegLength"] = image.jpeg.size();
        out["images"].push_back(entry);
    }
    out["sequences"] = nlohmann::ordered_json::array();
    for (const ClipSequence& sequence : file.sequences) {
        auto frames = nlohmann::ordered_json::array();
        for (const ClipFrameRecord& f : sequence) {
            frames.push_back({{"image", f.image}, {"offsetX", f.offsetX}, {"offsetY", f.offsetY},
                              {"key", f.colourKey}, {"command", f.command}, {"param1", f.param1},
                              {"param2", f.param2}});
        }
        out["sequences"].push_back(frames);
    }
    std::cout << out.dump(2) << '\n';
    // A failed standard output turns a finished listing into status 1.
    return std::cout ? 0 : Fail("cannot write to standard output");
}

// The frames of sequence s as the clip holds them: the clip's own for zero or one sequence,
// otherwise those of child s.
const std::vector<std::unique_ptr<OBitmap>>& SequenceFrames(const OClip& clip, size_t s) {
    // `s` is not checked here; callers keep it below the number of sequences, or at 0 when there
    // are none.
    return clip.children.empty() ? clip.frames : clip.children[s]->frames;
}

bool WriteSurface(const std::string& path, const OBitmap& surface, bool withMask, std::string& error) {
    std::vector<uint8_t> alpha;
    if (withMask) {
        // The alpha is the mask turned over: mask 0 gives alpha 255 (opaque), mask 255 gives 0;
        // AddImage in the manifest reader does the reverse.
        alpha.resize(static_cast<size_t>(surface.Width()) * surface.Height());
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                alpha[static_cast<size_t>(y) * surface.Width() + x] = static_cast<uint8_t>(255 - surface.data->MaskAt(x, y));
    }
    if (!surface.HasPixels()) {
        error = path + ": the picture has no pixels";
        return false;
    }
    // A null alpha pointer goes to WritePng when the image kind has no mask.
    return WritePng(path, surface.Width(), surface.Height(), surface.PixelAddress(), surface.Stride(),
                    withMask ? alpha.data() : nullptr, error);
}

int Export(const std::string& path, const std::string& dir, const std::string& key) {
    ClipFile file;
    OClip clip;
    if (!LoadChecked(path, key, file, clip)) return 1;
    std::vector<std::unique_ptr<OBitmap>> images;
    for (size_t i = 0; i < file.images.size(); ++i) {
        std::string error;
        // A null surface means the image could not be decoded; `error` then says why.
        images.push_back(MakeImageSurface(file.images[i], nullptr, static_cast<int>(i), &error));
        if (!images.back()) return Fail(path + ": " + error);
    }
    // Check everything before the first file is written, so a failure leaves nothing behind.
    for (size_t i = 0; i < images.size(); ++i) {
        if (!images[i]->HasPixels()) return Fail(path + ": image " + std::to_string(i) + " has no pixels to export");
    }
    // At least one pass, so a clip without sequences still exports its own frames as sequence 0.
    const size_t sequences = std::max<size_t>(file.sequences.size(), 1);
    for (size_t s = 0; s < sequences; ++s) {
        for (const auto& frame : SequenceFrames(clip, s)) {
            if (!frame->HasPixels()) return Fail(path + ": sequence " + std::to_string(s) + " has a frame without pixels");
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The is_directory check also catches a path that exists as a plain file.
    if (ec || !std::filesystem::is_directory(dir)) return Fail(dir + ": cannot create the folder");

    std::string error;
    for (size_t i = 0; i < images.size(); ++i) {
        // Names are image_I.png, and below frame_S_F.png, e.g. frame_1_2.png for the third frame
        // of the second sequence.
        const std::string name = dir + "/image_" + std::to_string(i) + ".png";
        if (!WriteSurface(name, *images[i], HasMaskKind(file.images[i].kind), error)) return Fail(error);
    }
    for (size_t s = 0; s < sequences; ++s) {
        const auto& frames = SequenceFrames(clip, s);
        for (size_t f = 0; f < frames.size(); ++f) {
            // The frame as the game shows it over white: mask, level and colour key applied.
            OBitmap shown;
            // Filled with white first, so Draw leaves white wherever the frame is transparent and
            // the PNG needs no alpha.
            if (!shown.Create(frames[f]->Width(), frames[f]->Height(), 0xFFFFFF))
                return Fail(path + ": no memory for frame " + std::to_string(f) + " of sequence " + std::to_string(s));
            shown.Draw(frames[f].get(), 0, 0);
            const std::string name = dir + "/frame_" + std::to_string(s) + "_" + std::to_string(f) + ".png";
            if (!WriteSurface(name, shown, false, error)) return Fail(error);
        }
    }
    return 0;
}

int Build(const std::string& manifest, const std::string& out, const std::string& key) {
    // The key both encrypts the written clip and is used for the load check below.
    ClipWriter writer(key);
    std::string error;
    if (!ReadClipManifest(manifest, writer, error)) return Fail(error);
    std::vector<uint8_t> bytes;
    if (!writer.Encode(bytes, error)) return Fail(manifest + ": " + error);
    // Read the result back as the game would before writing it anywhere.
    OClip check;
    if (!check.LoadBytes(bytes.data(), bytes.size(), key.c_str(), &error))
        return Fail(manifest + ": the clip would not load: " + error);
    if (!WriteFileAtomically(out, bytes.data(), bytes.size())) return Fail(out + ": cannot write the file");
    return 0;
}

}  // namespace

int RunClipCommand(const Args& args) {
    if (args.empty()) return Fail(Usage, 2);
    // args[0] is the subcommand; only --key takes a value, so any other "--" word is refused with
    // status 2.
    ParsedArgs parsed = ParseArgs(Args(args.begin() + 1, args.end()), {"key"});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    // Without --key the game's own default key is used.
    const std::string key = parsed.Option("key").value_or(defaults::ClipFrameKey);
    if (key.size() != KeyLength) return Fail("the key must be 8 characters long", 2);

    const std::vector<std::string>& words = parsed.positional;
    // Subcommand and word count must both match, so "info A B" gets the usage line and status 2.
    if (args[0] == "info" && words.size() == 1) return Info(words[0], key);
    if (args[0] == "export" && words.size() == 2) return Export(words[0], words[1], key);
    if (args[0] == "build" && words.size() == 2) return Build(words[0], words[1], key);
    return Fail(Usage, 2);
}

}  // namespace rubello::tool
