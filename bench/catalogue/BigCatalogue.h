#pragma once
// The 1,500,000-body catalogue the catalogue benchmarks read: the shipped
// sample repeated with renamed bodies, imported once into a scratch folder
// (KX_BENCH_DIR, else the system's temporary folder).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueTable.h"
#include "catalogue/RecordElements.h"
#include "importer/ImportRun.h"

namespace kestrane::bench {

namespace fs = std::filesystem;

inline constexpr int LineCount = 1500000;
inline constexpr int HeaderLines = 14;
inline constexpr std::size_t NameColumn = 166;  // 0-based start of the readable designation
inline constexpr std::size_t NameLength = 28;

inline std::string ScratchFolder() {
    const char* dir = std::getenv("KX_BENCH_DIR");
    fs::path folder = fs::path(dir ? dir : fs::temp_directory_path().string()) / "kx-bench-catalogue";
    fs::create_directories(folder);
    return folder.string();
}

// The sample's element lines repeated up to LineCount lines, each body named
// anew: a running number, then its original name.
inline const std::string& BigInput() {
    static const std::string path = [] {
        const std::string p = ScratchFolder() + "/mpcorb-1500000.dat";
        std::ifstream in(KX_SOURCE_DIR "/data/mpcorb-sample.dat");
        std::vector<std::string> lines;
        std::string line;
        for (int k = 0; std::getline(in, line); ++k)
            if (k >= HeaderLines) lines.push_back(line);
        std::ofstream out(p);
        for (int k = 0; k < LineCount; ++k) {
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

inline TImportRequest Request(const std::string& table) {
    TImportRequest r;
    r.Definition = LoadImportDefinition(KX_SOURCE_DIR "/data/mpcorb.imd");
    r.Definition.TableName = table;
    // The whole file.
    r.Definition.MaxRecordCount = LineCount;
    r.InputPath = BigInput();
    r.Database = ScratchFolder();
    r.ConfirmReplace = [](const std::string&) { return true; };
    return r;
}

// The table the browsing benchmarks read, imported when it is not there yet.
inline const std::string& BigTable() {
    static const std::string name = [] {
        if (!TableExists(ScratchFolder(), "Big")) {
            TImportResult r = RunImport(Request("Big"));
            if (r.Counters.Imported < LineCount - 1000) std::abort();
        }
        return std::string("Big");
    }();
    return name;
}

// The element sets of the shipped sample alone (about 7,000 real bodies),
// imported once into the scratch folder as the table "Sample".
inline const std::vector<TOrbitalElements>& SampleElements() {
    static const std::vector<TOrbitalElements> elements = [] {
        if (!TableExists(ScratchFolder(), "Sample")) {
            TImportRequest r;
            r.Definition = LoadImportDefinition(KX_SOURCE_DIR "/data/mpcorb.imd");
            r.Definition.TableName = "Sample";
            r.Definition.MaxRecordCount = LineCount;
            r.InputPath = KX_SOURCE_DIR "/data/mpcorb-sample.dat";
            r.Database = ScratchFolder();
            r.ConfirmReplace = [](const std::string&) { return true; };
            if (RunImport(r).Counters.Imported < 1000) std::abort();
        }
        TCatalogueTable table;
        table.SetDatabase(ScratchFolder());
        table.SetTableName("Sample");
        table.Open();
        return ReadAllElements(table);
    }();
    return elements;
}

}  // namespace kestrane::bench
