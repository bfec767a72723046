// The manifest `rubello-tool clip build` makes a clip file from (format: docs/clip-manifest.md).
#include "clip_manifest.h"

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/file_io.h"
#include "common/file_limits.h"
#include "common/png_file.h"

namespace rubello::tool {

namespace {

using nlohmann::json;

// Stores the message and returns false, so checks can end with `return Fail(...)`; unlike the
// tool's Fail, it prints nothing.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// Rejects fields the manifest does not know, so that a misspelt name is not silently ignored.
bool OnlyFields(const json& object, std::initializer_list<const char*> known, const std::string& where,
                std::string& error) {
    // Also rejects a frame or image given as a number, string or list instead of an object.
    if (!object.is_object()) return Fail(error, where + ": expected an object");
    for (const auto& [name, value] : object.items()) {
        bool found = false;
        for (const char* k : known) found = found || name == k;
        if (!found) return Fail(error, where + ": unknown field \"" + name + "\"");
    }
    return true;
}

// An integer field of a 32-bit range, or its default when absent.
bool IntField(const json& object, const char* name, int fallback, int& out, const std::string& where,
              std::string& error) {
    auto it = object.find(name);
    // Only a missing field takes the fallback; a field set to null is present and fails the
    // integer check.
    if (it == object.end()) {
        out = fallback;
        return true;
    }
    // JSON integers only: 3 passes, 3.0 and "3" do not.
    if (!it->is_number_integer()) return Fail(error, where + ": \"" + name + "\" must be an integer");
    const auto v = it->get<int64_t>();
    // Accepts both signed and unsigned 32-bit values; those above INT32_MAX wrap through uint32_t,
    // so 4294967295 becomes -1.
    if (v < INT32_MIN || v > UINT32_MAX) return Fail(error, where + ": \"" + name + "\" is out of range");
    out = static_cast<int>(static_cast<uint32_t>(v));
    return true;
}

bool AddImage(const json& entry, size_t index, const std::filesystem::path& folder, ClipWriter& writer,
              std::string& error) {
    const std::string where = "image " + std::to_string(index);
    if (!OnlyFields(entry, {"file", "kind", "quality"}, where, error)) return false;
    auto file = entry.find("file");
    if (file == entry.end() || !file->is_string()) return Fail(error, where + ": \"file\" (a PNG file) is required");
    // Defaults are kind 0 and quality 90.
    int kind = 0, quality = 0;
    if (!IntField(entry, "kind", 0, kind, where, error) || !IntField(entry, "quality", 90, quality, where, error))
        return false;
    if (quality < 1 || quality > 100) return Fail(error, where + ": \"quality\" must be 1..100");

    PngImage png;
    // The file name is taken relative to the manifest's folder.
    if (!ReadPng((folder / file->get<std::string>()).string(), png, error)) return false;
    // Width times height in size_t, so a large picture does not overflow int.
    const size_t area = static_cast<size_t>(png.width) * png.height;
    std::vector<uint8_t> pixels(area * 3), mask(area);
    for (size_t i = 0; i < area; ++i) {
        // Four bytes per PNG pixel: the first three are copied as they are, the alpha becomes mask
        // 255 minus alpha, e.g. alpha 200 gives mask 55.
        std::copy_n(&png.bgra[i * 4], 3, &pixels[i * 3]);
        mask[i] = static_cast<uint8_t>(255 - png.bgra[i * 4 + 3]);
    }
    // Rows are packed at width times 3 bytes; a negative index from the writer means the picture
    // could not be encoded.
    if (writer.AddImage(kind, png.width, png.height, pixels.data(), png.width * 3, mask.data(), quality) < 0)
        return Fail(error, where + ": cannot encode the picture");
    return true;
}

bool AddSequence(const json& frames, size_t index, ClipWriter& writer, std::string& error) {
    const std::string where = "sequence " + std::to_string(index);
    if (!frames.is_array()) return Fail(error, where + ": expected a list of frames");
    ClipSequence sequence;
    for (size_t f = 0; f < frames.size(); ++f) {
        const json& frame = frames[f];
        const std::string at = where + " frame " + std::to_string(f);
        if (!OnlyFields(frame, {"image", "offsetX", "offsetY", "key", "command", "param1", "param2"}, at, error))
            return false;
        // Unlike the other frame fields, "image" has no usable default, so it must be given.
        if (!frame.contains("image")) return Fail(error, at + ": \"image\" is required");
        ClipFrameRecord r;
        // A missing "key" gives -1; the other fields default to 0.
        if (!IntField(frame, "image", 0, r.image, at, error) || !IntField(frame, "offsetX", 0, r.offsetX, at, error) ||
            !IntField(frame, "offsetY", 0, r.offsetY, at, error) || !IntField(frame, "key", -1, r.colourKey, at, error) ||
            !IntField(frame, "command", 0, r.command, at, error) || !IntField(frame, "param1", 0, r.param1, at, error) ||
            !IntField(frame, "param2", 0, r.param2, at, error))
            return false;
        sequence.push_back(r);
    }
    // Handed over only after every frame checked out, so a bad frame adds nothing of its sequence
    // to the writer.
    writer.AddSequence(std::move(sequence));
    return true;
}

}  // namespace

bool ReadClipManifest(const std::string& path, ClipWriter& writer, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    // The manifest is held to the same size bound as a clip file.
    if (!ReadWholeFile(path, bytes, MaxClipFileSize, &why))
        return Fail(error, path + ": cannot read the file (" + why + ")");
    // Parsing without exceptions yields a discarded value for invalid JSON instead of throwing.
    const json manifest = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (manifest.is_discarded()) return Fail(error, path + ": not valid JSON");
    if (!OnlyFields(manifest, {"images", "sequences", "sharedStore"}, path, error)) return false;

    auto images = manifest.find("images");
    if (images == manifest.end() || !images->is_array() || images->empty())
        return Fail(error, path + ": \"images\" must be a non-empty list");
    // Bounded by ClipMaxImages before any picture is read.
    if (images->size() > ClipMaxImages) return Fail(error, path + ": more than 1000 images");
    auto shared = manifest.find("sharedStore");
    if (shared != manifest.end()) {
        if (!shared->is_boolean()) return Fail(error, path + ": \"sharedStore\" must be true or false");
        // Applied to the writer before the first image is added.
        writer.SetSharedStore(shared->get<bool>());
    }
    // For a bare file name the parent is empty, so pictures are looked up relative to the current
    // directory.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (size_t i = 0; i < images->size(); ++i) {
        // The image's own message gets the path in front, e.g. "m.json: image 2: "quality" must be
        // 1..100".
        if (!AddImage((*images)[i], i, folder, writer, error)) return Fail(error, path + ": " + error);
    }
    auto sequences = manifest.find("sequences");
    // "sequences" is optional; without it the clip has images only.
    if (sequences != manifest.end()) {
        if (!sequences->is_array()) return Fail(error, path + ": \"sequences\" must be a list");
        for (size_t s = 0; s < sequences->size(); ++s) {
            if (!AddSequence((*sequences)[s], s, writer, error)) return Fail(error, path + ": " + error);
        }
    }
    return true;
}

}  // namespace rubello::tool
