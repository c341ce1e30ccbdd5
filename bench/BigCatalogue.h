#pragma once
// The catalogue table of 1,500,000 bodies that the benchmarks read: the
// shipped sample's element lines repeated, each body named anew (a running
// number, then its original name), imported once into a scratch folder
// (KX_BENCH_DIR, else the system's temporary folder) and kept there.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueTable.h"
#include "importer/ImportRun.h"

namespace kestrane::bench {

inline constexpr int BigLineCount = 1500000;

inline std::string ScratchFolder() {
    namespace fs = std::filesystem;
    const char* dir = std::getenv("KX_BENCH_DIR");
    fs::path folder = fs::path(dir ? dir : fs::temp_directory_path().string()) / "kx-bench-catalogue";
    fs::create_directories(folder);
    return folder.string();
}

// The element file of the big table, written when it is not there yet.
inline const std::string& BigInput() {
    constexpr int HeaderLines = 14;
    constexpr std::size_t NameColumn = 166;  // 0-based start of the readable designation
    constexpr std::size_t NameLength = 28;
    static const std::string path = [] {
        const std::string p = ScratchFolder() + "/mpcorb-1500000.dat";
        std::ifstream in(KX_SOURCE_DIR "/data/mpcorb-sample.dat");
        std::vector<std::string> lines;
        std::string line;
        for (int k = 0; std::getline(in, line); ++k)
            if (k >= HeaderLines) lines.push_back(line);
        std::ofstream out(p);
        for (int k = 0; k < BigLineCount; ++k) {
            std::string l = lines[static_cast<std::size_t>(k) % lines.size()];
            std::string name = std::to_string(k + 1) + " " + l.substr(NameColumn, NameLength);
            name.resize(NameLength, ' ');
            l.replace(NameColumn, NameLength, name);
            out << l << '\n';
        }
        return p;
    }();
    return path;
}

// An import of the whole big input into `table` of the scratch folder.
inline TImportRequest BigImportRequest(const std::string& table) {
    TImportRequest r;
    r.Definition = LoadImportDefinition(KX_SOURCE_DIR "/data/mpcorb.imd");
    r.Definition.TableName = table;
    // The whole file: beyond the 500000 records an .imd file can ask for.
    r.Definition.MaxRecordCount = BigLineCount;
    r.InputPath = BigInput();
    r.Database = ScratchFolder();
    r.ConfirmReplace = [](const std::string&) { return true; };
    return r;
}

// The name of the big table, imported when it is not there yet.
inline const std::string& BigTable() {
    static const std::string name = [] {
        if (!TableExists(ScratchFolder(), "Big")) {
            TImportResult r = RunImport(BigImportRequest("Big"));
            if (r.Counters.Imported < BigLineCount - 1000) std::abort();
        }
        return std::string("Big");
    }();
    return name;
}

inline void OpenBigTable(TCatalogueTable& t) {
    t.SetDatabase(ScratchFolder());
    t.SetTableName(BigTable());
    t.Open();
}

}  // namespace kestrane::bench
