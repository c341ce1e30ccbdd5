#pragma once
// Writing the picture as an image file: PNG through libpng (8-bit RGB, no
// interlace, default compression and filters, one uncompressed "Software"
// text chunk) or an uncompressed 24-bit Windows BMP.

#include <string>
#include <string_view>

class QImage;

namespace kestrane {

// The text of the PNG "Software" chunk.
std::string ImageSoftwareText();

// Raises Exception "Error Opening File <name>!" when the file cannot be
// created and "Error Writing PNG File!" when libpng fails.
void WritePngFile(const std::string& fileName, const QImage& image);
// Raises Exception "Error Opening File <name>!" or "Error Writing BMP File!".
void WriteBmpFile(const std::string& fileName, const QImage& image);

// True when the extension, in lower case, is ".png" or ".bmp".
bool HasImageExtension(std::string_view fileName);
// PNG for ".png", BMP for ".bmp" (extension in any case); raises Exception
// for any other extension.
void WriteImageFile(const std::string& fileName, const QImage& image);

}  // namespace kestrane
