/*
 * Encodes a QImage in memory as the bytes of a PNG or BMP file, then writes those bytes out in one
 * go. The file name's extension picks the encoder, and failures of libpng or of the file reach the
 * caller as an Exception. Encoding ends before the file is opened, so a picture that cannot be
 * encoded leaves an existing file of that name as it was. The functions share no state between
 * calls.
 */
#include "engine/qt/ImageFiles.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <fstream>
#include <memory>
#include <new>
#include <vector>

#include <QImage>

#include "foundation/Errors.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

// The extension with its dot, or an empty string when there is none. A dot before the last slash
// belongs to a directory: "out.d/picture" has its dot at 3 and its slash at 5, so it has no
// extension.
std::string LowerExtension(std::string_view fileName) {
    const auto slash = fileName.find_last_of("/\\");
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return LowerCase(fileName.substr(dot));
}

// Rows from the top, 3 bytes per pixel in the order red, green, blue.
std::vector<std::vector<png_byte>> RgbRows(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(rgb.height()));
    // QImage pads its scan lines to 4 bytes; only the pixels are copied. A row 5 pixels wide gives
    // 15 bytes, not 16.
    const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = rgb.constScanLine(y);
        rows[static_cast<std::size_t>(y)].assign(line, line + rowBytes);
    }
    return rows;
}

void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;  // no exception through libpng's frames
    }
    // Called after the handler has ended, because png_error does not return: it jumps to the
    // setjmp in WritePngRows, which then returns false.
    if (!stored) png_error(png, "out of memory");
}

// The vector needs no flushing, but with a null function libpng would fall back on its own, which
// takes the io pointer for a FILE*.
void FlushNothing(png_structp) {}

// libpng reports failures by a long jump back here; nothing with a destructor
// lives in this frame between setjmp and the jump.
bool WritePngRows(std::vector<unsigned char>& out, png_uint_32 width, png_uint_32 height, png_bytepp rowPointers,
                  const char* software, int compressionLevel) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Zero on the direct call, nonzero after a jump. png and info are set before this point and
    // keep their values until they are destroyed, so they can still be used here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendPngBytes, FlushNothing);
    png_set_write_status_fn(png, nullptr);
    if (compressionLevel != DefaultPngCompression) png_set_compression_level(png, compressionLevel);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>("Software");
    text.text = const_cast<png_charp>(software);
    // Set before png_write_info, so that the chunk stands ahead of the image data.
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    png_write_end(png, info);
    png_write_flush(png);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Lowest byte first, for 1 to 4 bytes: 3780 (0x0EC4) in 4 bytes becomes C4 0E 00 00.
void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFFu));
}

std::vector<unsigned char> EncodePng(const QImage& image, int compressionLevel) {
    auto rows = RgbRows(image);
    std::vector<png_bytep> rowPointers;
    rowPointers.reserve(rows.size());
    for (auto& row : rows) rowPointers.push_back(row.data());
    const std::string software = ImageSoftwareText();
    std::vector<unsigned char> out;
    // The rows, their pointers and the text live in this frame, which libpng's jump never crosses,
    // so their destructors run as usual. The level is brought into range: 12 becomes 9, and -5
    // becomes -1, the default. An empty image fails here too, as libpng refuses a width or height
    // of 0.
    if (!WritePngRows(out, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
                      rowPointers.data(), software.c_str(), std::clamp(compressionLevel, -1, 9))) {
        throw Exception("Error Writing PNG File!");
    }
    return out;
}

std::vector<unsigned char> EncodeBmp(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    // A width of 5 has 15 bytes of pixels: (15 + 3) / 4 * 4 = 16.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;  // rows padded to 4 bytes
    const std::uint32_t pixelBytes = rowBytes * height;
    constexpr std::uint32_t HeaderBytes = 14 + 40;

    std::vector<unsigned char> out;
    out.reserve(HeaderBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, HeaderBytes + pixelBytes, 4);
    PutLittleEndian(out, 0, 4);
    // The pixels start right after the two headers, at byte 54.
    PutLittleEndian(out, HeaderBytes, 4);
    PutLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height, 4);  // positive: bottom row first
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, pixelBytes, 4);
    // Given in pixels per metre: 96 / 0.0254 is about 3780.
    PutLittleEndian(out, 3780, 4);  // 96 dpi
    PutLittleEndian(out, 3780, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* line = rgb.constScanLine(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            out.push_back(line[3 * x + 2]);  // blue, green, red
            out.push_back(line[3 * x + 1]);
            out.push_back(line[3 * x]);
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }

    return out;
}

void WriteBytes(const std::string& fileName, const std::vector<unsigned char>& bytes, const char* writeError) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw Exception("Error Opening File " + fileName + "!");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what the stream still buffers, so the check has to come after it; an earlier
    // failure of write stays set in the stream and is caught as well.
    file.close();
    if (!file) throw Exception(writeError);
}

}  // namespace

std::string ImageSoftwareText() {
    // The two literals are joined at compile time, so the macro must be a string literal.
    return "Kestrane " KX_VERSION_TEXT;
}

void WritePngFile(const std::string& fileName, const QImage& image, int compressionLevel) {
    WriteBytes(fileName, EncodePng(image, compressionLevel), "Error Writing PNG File!");
}

void WriteBmpFile(const std::string& fileName, const QImage& image) {
    WriteBytes(fileName, EncodeBmp(image), "Error Writing BMP File!");
}

// Accepts the same extensions as EncodeImageFile and WriteImageBytes; a new format has to be added
// to all three.
bool HasImageExtension(std::string_view fileName) {
    const std::string ext = LowerExtension(fileName);
    return ext == ".png" || ext == ".bmp";
}

void WriteImageFile(const std::string& fileName, const QImage& image, int pngCompressionLevel) {
    WriteImageBytes(fileName, EncodeImageFile(fileName, image, pngCompressionLevel));
}

std::vector<unsigned char> EncodeImageFile(std::string_view fileName, const QImage& image, int pngCompressionLevel) {
    const std::string ext = LowerExtension(fileName);
    if (ext == ".png") return EncodePng(image, pngCompressionLevel);
    if (ext == ".bmp") return EncodeBmp(image);
    throw Exception("Unknown image file type: " + std::string(fileName) + " (use .png or .bmp)");
}

// The extension is checked before the file is touched and chooses the error text. The bytes
// themselves are not examined, so they must come from EncodeImageFile with the same extension.
void WriteImageBytes(const std::string& fileName, const std::vector<unsigned char>& bytes) {
    const std::string ext = LowerExtension(fileName);
    if (ext != ".png" && ext != ".bmp") throw Exception("Unknown image file type: " + fileName + " (use .png or .bmp)");
    WriteBytes(fileName, bytes, ext == ".png" ? "Error Writing PNG File!" : "Error Writing BMP File!");
}

}  // namespace kestrane
