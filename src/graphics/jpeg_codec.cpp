// JPEG decoding into and encoding from 24-bit blue-green-red rows, through libjpeg.
#include "graphics/jpeg_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "graphics/DibSection.h"

namespace rubello {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we keep the message
// for the caller (who reports it in its own words, on one line) and jump back to the caller's
// setjmp point instead of the library's exit().
struct ErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, and ErrorExit casts that pointer
    // back to the whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // Lands in the setjmp of DecodeWithJump or EncodeWithJump, which then destroys the library
    // object and reports false.
    std::longjmp(err->jump, 1);
}

// Warnings (corrupt data the decoder recovers from) are not fatal and are not printed.
void OutputMessage(j_common_ptr) {}

void InitErrors(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = OutputMessage;
    // Every failure path writes a message; until one does, the text is empty.
    err.message[0] = '\0';
}

// Memory source handing the data to the decoder in pieces of 4096 bytes.
struct MemorySource {
    static constexpr size_t Piece = 4096;
    jpeg_source_mgr pub;
    const uint8_t* data;
    size_t size;
    size_t offset;
};

// Handed to the decoder once the data has run out, so a truncated stream ends as a finished image
// instead of a fatal error.
const JOCTET EndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    if (src->offset >= src->size) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->pub.next_input_byte = EndOfImage;
        src->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    // For example, 10000 bytes arrive as pieces of 4096, 4096 and 1808.
    const size_t n = std::min(MemorySource::Piece, src->size - src->offset);
    src->pub.next_input_byte = src->data + src->offset;
    src->pub.bytes_in_buffer = n;
    src->offset += n;
    return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    // Skipping past the current piece refills it; past the end of the data each refill gives the
    // two end-of-image bytes, which are skipped in turn.
    while (count > static_cast<long>(src->pub.bytes_in_buffer)) {
        count -= static_cast<long>(src->pub.bytes_in_buffer);
        FillInput(cinfo);
    }
    // A count of zero or less skips nothing.
    if (count > 0) {
        src->pub.next_input_byte += count;
        src->pub.bytes_in_buffer -= static_cast<size_t>(count);
    }
}

void TermSource(j_decompress_ptr) {}

// Only plain data lives in this frame, so the jump from ErrorExit skips no destructor.
bool DecodeWithJump(jpeg_decompress_struct& cinfo, ErrorManager& err, MemorySource& src,
                    JpegTarget& target) {
    // setjmp returns nonzero only when ErrorExit jumps back; the object is then torn down so that
    // libjpeg frees its memory.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = DibSection::MaxBytes;
    cinfo.src = &src.pub;
    jpeg_read_header(&cinfo, TRUE);
    // Checked in 64 bits before any row memory is asked for: 40000 x 40000 x 3 is 4.8 billion,
    // past the range of int.
    if (int64_t{cinfo.image_width} * cinfo.image_height * 3 > DibSection::MaxBytes) {
        (void)std::snprintf(err.message, sizeof err.message, "JPEG image too large (%u x %u)",
                      cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Needs the BGR extension of libjpeg-turbo; rows come out blue-green-red, as JpegTarget
    // expects.
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    // Asked only after jpeg_start_decompress, when the output size is final; a refusal ends the
    // decode with a message naming that size.
    if (!target.Prepare(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height))) {
        (void)std::snprintf(err.message, sizeof err.message, "no memory for a %u x %u image",
                      cinfo.output_width, cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = target.Row(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The buffer libjpeg grows with malloc while it encodes; the caller frees it.
struct MemoryDestination {
    // Null and zero make jpeg_mem_dest allocate the buffer itself.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool EncodeWithJump(jpeg_compress_struct& cinfo, ErrorManager& err, MemoryDestination& dest,
                    const uint8_t* pixels, int width, int height, int stride, int quality) {
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &dest.buffer, &dest.size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them while compressing; row k starts k *
        // stride bytes in, so row 2 at stride 30 starts at byte 60.
        auto* row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(cinfo.next_scanline) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t size, JpegTarget& target, std::string* error) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    InitErrors(err);
    cinfo.err = &err.pub;
    MemorySource src{};
    src.pub.init_source = InitSource;
    src.pub.fill_input_buffer = FillInput;
    src.pub.skip_input_data = SkipInput;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = TermSource;
    src.data = bytes;
    // Null bytes count as empty, so the very first refill already gives the end-of-image marker.
    src.size = bytes ? size : 0;
    src.offset = 0;
    const bool ok = DecodeWithJump(cinfo, err, src, target);
    // Only a failure copies the message out; on success error is left alone.
    if (!ok && error) *error = err.message;
    return ok;
}

bool EncodeJpeg(const uint8_t* pixels, int width, int height, int stride, int quality,
                std::vector<uint8_t>& out) {
    // Missing pixels or an empty size are refused before libjpeg is touched.
    if (!pixels || width <= 0 || height <= 0) return false;
    jpeg_compress_struct cinfo;
    ErrorManager err;
    InitErrors(err);
    cinfo.err = &err.pub;
    MemoryDestination dest;
    const bool ok = EncodeWithJump(cinfo, err, dest, pixels, width, height, stride, quality);
    if (ok) out.assign(dest.buffer, dest.buffer + dest.size);
    // Freed on both paths: an error after encoding began can leave a buffer allocated, and freeing
    // null does nothing.
    std::free(dest.buffer);
    return ok;
}

}  // namespace rubello
