#pragma once
// Writing the picture as an image file: PNG through libpng (8-bit RGB, no
// interlace, default filters, the default compression unless a level is
// given, one uncompressed "Software" text chunk) or an uncompressed 24-bit
// Windows BMP. A file's bytes may be made on one thread (EncodeImageFile)
// and written on another (WriteImageBytes).

#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace kestrane {

// The text of the PNG "Software" chunk.
std::string ImageSoftwareText();

// Raises Exception "Error Opening File <name>!" when the file cannot be
// created and "Error Writing PNG File!" when libpng fails.
// zlib's levels: 0 stores, 1 is the fastest, 9 the smallest; libpng's
// default is 6.
inline constexpr int DefaultPngCompression = -1;
void WritePngFile(const std::string& fileName, const QImage& image, int compressionLevel = DefaultPngCompression);
// Raises Exception "Error Opening File <name>!" or "Error Writing BMP File!".
void WriteBmpFile(const std::string& fileName, const QImage& image);

// True when the extension, in lower case, is ".png" or ".bmp".
bool HasImageExtension(std::string_view fileName);
// PNG for ".png", BMP for ".bmp" (extension in any case); raises Exception
// for any other extension.
void WriteImageFile(const std::string& fileName, const QImage& image, int pngCompressionLevel = DefaultPngCompression);

// The bytes WriteImageFile writes (the file is not touched); raises
// Exception for an unknown extension and "Error Writing PNG File!".
std::vector<unsigned char> EncodeImageFile(std::string_view fileName, const QImage& image,
                                           int pngCompressionLevel = DefaultPngCompression);
// Writes such bytes as the file, with WriteImageFile's errors.
void WriteImageBytes(const std::string& fileName, const std::vector<unsigned char>& bytes);

}  // namespace kestrane
