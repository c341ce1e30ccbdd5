#pragma once
// The kinds of file a picture or an animation of the scene is written as,
// chosen by the file name's extension (any letter case): raster pictures
// (PNG, BMP), vector pictures (SVG, PDF) and videos (MP4 with H.264, WebM
// with VP9, animated GIF).

#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

enum class TExportFormat { Png, Bmp, Svg, Pdf, Mp4, WebM, Gif };

// The format of a file name's extension; nothing for any other extension.
std::optional<TExportFormat> ExportFormatOf(std::string_view fileName);

// PNG, BMP, SVG and PDF: one picture per file.
bool IsPictureFormat(TExportFormat format);
// SVG and PDF: drawn as paths and texts rather than pixels.
bool IsVectorFormat(TExportFormat format);
// MP4, WebM and GIF: every frame of an animation in one file.
bool IsVideoFormat(TExportFormat format);

// The extension written for a format, with its dot: ".png", ".webm", ...
std::string ExportExtension(TExportFormat format);

// ".png, .bmp, .svg or .pdf" and ".mp4, .webm or .gif": the extensions named
// by messages about wrong file names.
std::string PictureExtensionList();
std::string VideoExtensionList();

}  // namespace kestrane
