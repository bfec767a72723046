// The clip file format: the reader that checks every record and the encoder.
#include "graphics/clip_file.h"

#include <cstring>

#include "common/file_io.h"
#include "common/file_limits.h"
#include "graphics/cipher.h"

namespace rubello {

namespace {

// Sequential little-endian reader over a block of memory; every read checks the length.
class Reader {
public:
    // The reader only borrows `bytes`. Pointers handed out by Take point into that buffer and stay
    // usable only as long as it does.
    Reader(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {}

    // Every read checks the length before it moves `pos`, so `pos` never passes `size` and this
    // subtraction cannot wrap.
    size_t Remaining() const { return size - pos; }
    bool Int(int32_t& value) {
        if (Remaining() < 4) return false;
        const uint8_t* p = bytes + pos;
        // The lowest byte comes first. For example, bytes 01 00 00 80 give 0x80000001, which reads
        // back as a negative int32.
        value = static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                     uint32_t{p[3]} << 24);
        pos += 4;
        return true;
    }
    // When too few bytes remain, `out` and `pos` are left as they were.
    bool Bytes(size_t count, std::vector<uint8_t>& out) {
        if (Remaining() < count) return false;
        out.assign(bytes + pos, bytes + pos + count);
        pos += count;
        return true;
    }
    // Gives a pointer into the buffer without copying. It returns null and leaves `pos` alone when
    // fewer than `count` bytes remain.
    const uint8_t* Take(size_t count) {
        if (Remaining() < count) return nullptr;
        const uint8_t* p = bytes + pos;
        pos += count;
        return p;
    }

private:
    const uint8_t* bytes;
    size_t size;
    size_t pos = 0;
};

class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out(out) {}
    // Keeps only the low 32 bits in two's complement, so -1 is written as FF FF FF FF and the
    // reader's Int reads it back as -1.
    void Int(int64_t value) {
        const auto v = static_cast<uint32_t>(value);
        const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
        out.insert(out.end(), b, b + 4);
    }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }

private:
    std::vector<uint8_t>& out;
};

// Returns false so that callers can set the message and give up in one `return Fail(...)`.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool ReadJpeg(Reader& in, ClipImage& image, const char* key, int index, std::string& error) {
    int32_t plainLength = 0, cipherLength = 0;
    if (!in.Int(plainLength) || !in.Int(cipherLength))
        return Fail(error, "image " + std::to_string(index) + ": file ends inside the JPEG lengths");
    // The length is checked against the file before Take, so the Take below cannot return null.
    if (cipherLength < 0 || static_cast<size_t>(cipherLength) > in.Remaining())
        return Fail(error, "image " + std::to_string(index) + ": JPEG data runs past the end of the file");
    const uint8_t* cipher = in.Take(static_cast<size_t>(cipherLength));
    // The 10 spare bytes keep the capacity positive and at least the rounded-down length
    // DecryptCbc needs, even when cipherLength is 0. That case deciphers to 0 and is rejected
    // below.
    std::vector<uint8_t> plain(static_cast<size_t>(cipherLength) + 10);
    // Example: 16 cipher bytes whose last deciphered byte is 5 give 8 + 5 = 13, and the record
    // passes only if plainLength is 13. Fewer than 8 cipher bytes give 0.
    const int length = DecryptCbc(cipher, cipherLength, plain.data(), static_cast<int>(plain.size()), key);
    // DecryptCbc reports a length beyond the bytes it deciphered as negative.
    if (length <= 0 || length != plainLength || length > cipherLength)
        return Fail(error, "image " + std::to_string(index) +
                               ": JPEG frame does not decipher to its stored length (wrong key or damaged data)");
    // Drops the filler, the count byte and the spare room, so only the JPEG file remains.
    plain.resize(static_cast<size_t>(length));
    image.jpeg = std::move(plain);
    return true;
}

bool ReadImage(Reader& in, ClipImage& image, const char* key, int index, std::string& error) {
    const std::string name = "image " + std::to_string(index);
    int32_t w = 0, h = 0, kind = 0;
    if (!in.Int(w) || !in.Int(h) || !in.Int(kind)) return Fail(error, name + ": file ends inside its header");
    // Sizes are checked before anything is allocated. The fields are set before the data is read,
    // but on failure the caller throws the image away.
    if (w < 0 || h < 0) return Fail(error, name + ": negative size");
    image.width = w;
    image.height = h;
    image.kind = kind;
    // Widening both sides to 64 bits keeps the product exact: (2^31 - 1)^2 times 3 still fits.
    const uint64_t area = uint64_t{static_cast<uint32_t>(w)} * static_cast<uint32_t>(h);
    // For raw kinds, area * 3 is compared with Remaining in 64 bits before it is narrowed to
    // size_t. A 4 x 3 image takes 36 pixel bytes, then 12 mask bytes.
    if (IsJpegKind(kind)) {
        if (!ReadJpeg(in, image, key, index, error)) return false;
    } else if (area * 3 > in.Remaining() || !in.Bytes(static_cast<size_t>(area * 3), image.pixels)) {
        return Fail(error, name + ": file ends inside its pixels");
    }
    // The mask follows either the pixels or the JPEG data. Kind 26 carries both a JPEG and a mask.
    if (HasMaskKind(kind) && (area > in.Remaining() || !in.Bytes(static_cast<size_t>(area), image.mask)))
        return Fail(error, name + ": file ends inside its mask");
    return true;
}

bool ReadSequences(Reader& in, int32_t count, int imageCount, ClipFile& out, std::string& error) {
    for (int32_t s = 0; s < count; ++s) {
        const std::string name = "sequence " + std::to_string(s);
        int32_t frames = 0;
        if (!in.Int(frames)) return Fail(error, name + ": file ends before its frame count");
        if (frames < 0) return Fail(error, name + ": negative frame count");
        // Each record is seven 4-byte fields, or 28 bytes. The whole sequence is checked against
        // the file before its vector is allocated, so a huge count in a short file fails without
        // allocating.
        if (static_cast<uint64_t>(frames) * 28 > in.Remaining())
            return Fail(error, name + ": file ends inside its frames");
        ClipSequence sequence(static_cast<size_t>(frames));
        for (ClipFrameRecord& f : sequence) {
            int32_t v[7] = {};  // the size check above guarantees all seven are read
            for (int32_t& value : v) in.Int(value);
            // Field order matches the Writer loop in EncodeClipFile.
            f = {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
            if (f.image < 0 || f.image >= imageCount)
                return Fail(error, name + ": frame names image " + std::to_string(f.image) +
                                       " of " + std::to_string(imageCount));
        }
        // A sequence is appended only after every one of its frames has passed.
        out.sequences.push_back(std::move(sequence));
    }
    return true;
}

}  // namespace

bool ParseClipFile(const uint8_t* bytes, size_t size, const char* key, ClipFile& out, std::string& error) {
    // Clears anything from an earlier call. On failure, `out` keeps whatever was read before the
    // failing record.
    out = ClipFile{};
    Reader in(bytes, size);
    // Compares the 12 signature characters only, not the string's terminating null.
    const uint8_t* signature = in.Take(ClipSignatureSize);
    if (!signature || std::memcmp(signature, ClipSignature, ClipSignatureSize) != 0)
        return Fail(error, "not a clip file (bad signature)");
    int32_t imageCount = 0, sequenceCount = 0, store = 0;
    if (!in.Int(imageCount) || !in.Int(sequenceCount) || !in.Int(store) || !in.Int(out.reserved))
        return Fail(error, "file ends inside the header");
    // A negative count passes this test and is rejected by the next one; the order only decides
    // which message is given.
    if (imageCount > ClipMaxImages)
        return Fail(error, "too many images (" + std::to_string(imageCount) + ", at most 1000)");
    if (imageCount < 0 || sequenceCount < 0) return Fail(error, "negative image or sequence count");
    // The bit pattern is kept, so StoreWidth and StoreHeight split it back into its 16-bit halves.
    out.storeSize = static_cast<uint32_t>(store);
    for (int32_t i = 0; i < imageCount; ++i) {
        ClipImage image;
        if (!ReadImage(in, image, key, i, error)) return false;
        out.images.push_back(std::move(image));
    }
    // Passes the number of images actually read. A huge sequence count stops with an error at the
    // first missing frame count.
    return ReadSequences(in, sequenceCount, static_cast<int>(out.images.size()), out, error);
}

bool ReadClipFile(const std::string& path, const char* key, ClipFile& out, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    // The file is read whole under the MaxClipFileSize limit, and the read's own reason is kept in
    // parentheses.
    if (!ReadWholeFile(path, bytes, MaxClipFileSize, &why))
        return Fail(error, "cannot read the file (" + why + ")");
    return ParseClipFile(bytes.data(), bytes.size(), key, out, error);
}

bool EncodeClipFile(const ClipFile& clip, const char* key, std::vector<uint8_t>& out, std::string& error) {
    // All checks run before anything is written, and `out` is assigned only at the end, so a
    // failure leaves it untouched.
    if (clip.images.size() > ClipMaxImages) return Fail(error, "more than 1000 images");
    for (size_t i = 0; i < clip.images.size(); ++i) {
        const ClipImage& image = clip.images[i];
        const std::string name = "image " + std::to_string(i);
        if (image.width < 0 || image.height < 0) return Fail(error, name + ": negative size");
        const size_t area = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
        // JPEG kinds need only non-empty JPEG data and their `pixels` are never written. Raw kinds
        // likewise ignore `jpeg`.
        if (IsJpegKind(image.kind) ? image.jpeg.empty() : image.pixels.size() != area * 3)
            return Fail(error, name + (IsJpegKind(image.kind) ? ": no JPEG data" : ": pixel block of the wrong size"));
        if (HasMaskKind(image.kind) && image.mask.size() != area) return Fail(error, name + ": mask of the wrong size");
    }
    for (size_t s = 0; s < clip.sequences.size(); ++s) {
        for (const ClipFrameRecord& f : clip.sequences[s]) {
            if (f.image < 0 || static_cast<size_t>(f.image) >= clip.images.size())
                return Fail(error, "sequence " + std::to_string(s) + ": frame names image " + std::to_string(f.image) +
                                       " of " + std::to_string(clip.images.size()));
        }
    }

    std::vector<uint8_t> bytes;
    Writer w(bytes);
    w.Bytes(ClipSignature, ClipSignatureSize);
    w.Int(static_cast<int64_t>(clip.images.size()));
    w.Int(static_cast<int64_t>(clip.sequences.size()));
    w.Int(clip.storeSize);
    w.Int(clip.reserved);
    for (const ClipImage& image : clip.images) {
        w.Int(image.width);
        w.Int(image.height);
        w.Int(image.kind);
        if (IsJpegKind(image.kind)) {
            const int n = static_cast<int>(image.jpeg.size());
            // Eight extra bytes cover EncryptCbc's output of n - n % 8 + 8 bytes. For example, 13
            // bytes encipher to 16, and 16 bytes to 24.
            std::vector<uint8_t> cipher(image.jpeg.size() + 8);
            const int length = EncryptCbc(image.jpeg.data(), n, cipher.data(), static_cast<int>(cipher.size()), key);
            // The plain length comes before the cipher length, the order ReadJpeg reads them in
            // and checks the deciphered length against.
            w.Int(n);
            w.Int(length);
            w.Bytes(cipher.data(), static_cast<size_t>(length));
        } else {
            w.Bytes(image.pixels.data(), image.pixels.size());
        }
        // The mask is written after the pixels or JPEG data, where ReadImage looks for it.
        if (HasMaskKind(image.kind)) w.Bytes(image.mask.data(), image.mask.size());
    }
    for (const ClipSequence& sequence : clip.sequences) {
        w.Int(static_cast<int64_t>(sequence.size()));
        for (const ClipFrameRecord& f : sequence) {
            for (int v : {f.offsetX, f.offsetY, f.image, f.colourKey, f.command, f.param1, f.param2}) w.Int(v);
        }
    }
    out = std::move(bytes);
    return true;
}

}  // namespace rubello
