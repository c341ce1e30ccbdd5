#include "engine/qt/ImageFiles.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include <QImage>

#include "foundation/Errors.h"
#include "foundation/Text.h"

namespace kestrane {

namespace {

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
    const auto rowBytes = static_cast<std::size_t>(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = rgb.constScanLine(y);
        rows[static_cast<std::size_t>(y)].assign(line, line + rowBytes);
    }
    return rows;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports failures by a long jump back here; nothing with a destructor
// lives in this frame between setjmp and the jump.
bool WritePngRows(std::FILE* file, png_uint_32 width, png_uint_32 height, png_bytepp rowPointers,
                  const char* software) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_write_status_fn(png, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>("Software");
    text.text = const_cast<png_charp>(software);
    png_set_text(png, info, &text, 1);
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    png_write_end(png, info);
    png_write_flush(png);
    png_destroy_write_struct(&png, &info);
    return true;
}

void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string ImageSoftwareText() {
    return "Kestrane " KX_VERSION_TEXT;
}

void WritePngFile(const std::string& fileName, const QImage& image) {
    auto rows = RgbRows(image);
    std::vector<png_bytep> rowPointers;
    rowPointers.reserve(rows.size());
    for (auto& row : rows) rowPointers.push_back(row.data());
    const std::string software = ImageSoftwareText();

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "wb"));
    if (!file) throw Exception("Error Opening File " + fileName + "!");
    const bool written = WritePngRows(file.get(), static_cast<png_uint_32>(image.width()),
                                      static_cast<png_uint_32>(image.height()), rowPointers.data(), software.c_str());
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) throw Exception("Error Writing PNG File!");
}

void WriteBmpFile(const std::string& fileName, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;  // rows padded to 4 bytes
    const std::uint32_t pixelBytes = rowBytes * height;
    constexpr std::uint32_t HeaderBytes = 14 + 40;

    std::vector<char> out;
    out.reserve(HeaderBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, HeaderBytes + pixelBytes, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, HeaderBytes, 4);
    PutLittleEndian(out, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height, 4);  // positive: bottom row first
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    PutLittleEndian(out, 0, 4);  // no compression
    PutLittleEndian(out, pixelBytes, 4);
    PutLittleEndian(out, 3780, 4);  // 96 dpi
    PutLittleEndian(out, 3780, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* line = rgb.constScanLine(y);
        for (std::uint32_t x = 0; x < width; ++x) {
            out.push_back(static_cast<char>(line[3 * x + 2]));  // blue, green, red
            out.push_back(static_cast<char>(line[3 * x + 1]));
            out.push_back(static_cast<char>(line[3 * x]));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
    }

    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw Exception("Error Opening File " + fileName + "!");
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) throw Exception("Error Writing BMP File!");
}

bool HasImageExtension(std::string_view fileName) {
    const std::string ext = LowerExtension(fileName);
    return ext == ".png" || ext == ".bmp";
}

void WriteImageFile(const std::string& fileName, const QImage& image) {
    const std::string ext = LowerExtension(fileName);
    if (ext == ".png") {
        WritePngFile(fileName, image);
    } else if (ext == ".bmp") {
        WriteBmpFile(fileName, image);
    } else {
        throw Exception("Unknown image file type: " + fileName + " (use .png or .bmp)");
    }
}

}  // namespace kestrane
