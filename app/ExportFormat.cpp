/*
 * Maps file name extensions to export formats and back, and sorts the formats into pictures and
 * videos. Both directions search the one table Extensions, so a format missing there can be
 * neither recognised nor named.
 */
#include "app/ExportFormat.h"

#include <array>
#include <filesystem>
#include <utility>

#include "foundation/Text.h"

namespace kestrane {

namespace {

constexpr std::array<std::pair<TExportFormat, const char*>, 7> Extensions{{
    {TExportFormat::Png, ".png"},
    {TExportFormat::Bmp, ".bmp"},
    {TExportFormat::Svg, ".svg"},
    {TExportFormat::Pdf, ".pdf"},
    {TExportFormat::Mp4, ".mp4"},
    {TExportFormat::WebM, ".webm"},
    {TExportFormat::Gif, ".gif"},
}};

}  // namespace

std::optional<TExportFormat> ExportFormatOf(std::string_view fileName) {
    // "Sky.PNG" gives ".PNG", then ".png", and so Png. A name without an extension gives an empty
    // text, which matches no entry.
    const std::string extension = LowerCase(std::filesystem::path(fileName).extension().string());
    for (const auto& [format, text] : Extensions) {
        if (extension == text) return format;
    }
    return std::nullopt;
}

bool IsPictureFormat(TExportFormat format) {
    // A picture is whatever is not a video, so a new format counts as a picture until
    // IsVideoFormat lists it.
    return !IsVideoFormat(format);
}

bool IsVectorFormat(TExportFormat format) {
    return format == TExportFormat::Svg || format == TExportFormat::Pdf;
}

bool IsVideoFormat(TExportFormat format) {
    return format == TExportFormat::Mp4 || format == TExportFormat::WebM || format == TExportFormat::Gif;
}

std::string ExportExtension(TExportFormat format) {
    for (const auto& [f, text] : Extensions) {
        if (f == format) return text;
    }
    return {};
}

std::string PictureExtensionList() {
    // Written by hand, like the video list below, so a new entry in Extensions has to be added to
    // these texts too.
    return ".png, .bmp, .svg or .pdf";
}

std::string VideoExtensionList() {
    return ".mp4, .webm or .gif";
}

}  // namespace kestrane
