// The save dialogs' file types: the extension each names, and a name typed
// without one taking the extension of the type chosen last.

#include <gtest/gtest.h>

#include <QFileDialog>

#include "app/qt/FileTypeExtension.h"

namespace kestrane {
namespace {

TEST(FileTypeExtensionTest, TheExtensionOfEachFilter) {
    const struct {
        const char* Filter;
        const char* Extension;
    } cases[] = {
        {"MPEG-4 video, H.264 (*.mp4)", "mp4"},
        {"animated GIF (*.gif)", "gif"},
        {"portable network graphics (PNG) (*.png)", "png"},  // the last pattern, not the first parenthesis
        {"scalable vector graphics (SVG) (*.svg)", "svg"},
        {"pictures (*.png *.bmp)", "bmp"},
        {"without a closing parenthesis *.pdf", "pdf"},
        {"All files (*)", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FileTypeExtension(QString::fromUtf8(c.Filter)), c.Extension) << c.Filter;
}

TEST(FileTypeExtensionTest, TheDefaultSuffixFollowsTheChosenType) {
    QFileDialog files(nullptr, QStringLiteral("Save"), QString(),
                      QStringLiteral("MPEG-4 video (*.mp4);;WebM video (*.webm);;All files (*)"));
    files.setDefaultSuffix(QStringLiteral("mp4"));
    ExtensionFollowsFileType(files);
    emit files.filterSelected(QStringLiteral("WebM video (*.webm)"));
    EXPECT_EQ(files.defaultSuffix(), "webm");
    emit files.filterSelected(QStringLiteral("All files (*)"));  // no extension: the last one stays
    EXPECT_EQ(files.defaultSuffix(), "webm");
    emit files.filterSelected(QStringLiteral("MPEG-4 video (*.mp4)"));
    EXPECT_EQ(files.defaultSuffix(), "mp4");
}

}  // namespace
}  // namespace kestrane
