// Fuzz target: the RTF reader of descriptions. Each input is read into a
// document that is laid out, as the description window's is (so that a
// reader that lays out again after every run shows as a slow input), which
// is written as RTF and read again; writing that second
// document must give the same RTF, so what the program stores it reads back
// unchanged. The sanitizers and libFuzzer's limits watch for faults, deep
// recursion, runaway memory and slow inputs.
// Links: kx_app_gui kx_app kx_foundation
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Rtf.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QTextDocument document;
    document.setTextWidth(320);
    document.documentLayout();
    kestrane::ReadRtfOrPlainText(bytes, document);
    const std::string once = kestrane::WriteRtf(document);
    QTextDocument again;
    Check(kestrane::ReadRtf(once, again));
    Check(kestrane::WriteRtf(again) == once);
    return 0;
}
