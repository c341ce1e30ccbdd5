// Fuzz target: the initialisation-file reader with the settings on top. Each
// input is a "kx.ini"; it is read, its settings are read, written back (every
// key, as at exit) and read again, which must give the same settings.
// Links: kx_app kx_foundation
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/Settings.h"
#include "foundation/Errors.h"
#include "foundation/IniFile.h"

namespace {

using namespace kestrane;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool SameSettings(const TSettings& a, const TSettings& b) {
    return a.MainTop == b.MainTop && a.MainLeft == b.MainLeft && a.MainWidth == b.MainWidth &&
           a.MainHeight == b.MainHeight && a.Page == b.Page && a.DescriptionTop == b.DescriptionTop &&
           a.DescriptionLeft == b.DescriptionLeft && a.DescriptionWidth == b.DescriptionWidth &&
           a.DescriptionHeight == b.DescriptionHeight && a.DescriptionStayOnTop == b.DescriptionStayOnTop &&
           a.MonitorTop == b.MonitorTop && a.MonitorLeft == b.MonitorLeft && a.MonitorStayOnTop == b.MonitorStayOnTop &&
           a.BitmapSize == b.BitmapSize && a.BitmapPath == b.BitmapPath && a.DatabasePath == b.DatabasePath &&
           a.Table == b.Table;
}

// A folder of its own on a memory file system when there is one: every
// write of a key is flushed to the disk.
std::filesystem::path WorkFolder() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
    static const auto folder = base / ("kx-fuzz-ini-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = WorkFolder();
    static const std::string programPath = folder.string() + "/";
    const std::string file = (folder / "kx.ini").string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TIniFile ini(file);
    const TSettings read = ReadSettings(ini, programPath, DefaultSettings(programPath));
    try {
        WriteSettings(ini, read, 0x123456, 0x505050);
    } catch (const Exception&) {
        return 0;
    }
    const TIniFile again(file);
    Check(again.ReadInteger("Colors", "Color1", 0) == 0x123456);
    Check(SameSettings(ReadSettings(again, programPath, DefaultSettings(programPath)), read));
    return 0;
}
