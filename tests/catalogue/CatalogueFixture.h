#pragma once
// A fresh database folder per test, and a quick way to fill a table.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalogue/CatalogueDatabase.h"
#include "catalogue/CatalogueTable.h"

namespace kestrane::testing {

struct TTestBody {
    const char* Name;
    double A, E, I;
    const char* Class = "none";
    const char* IsNea = "";
};

class CatalogueFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised tests have a "/" in their names.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        Folder =
            (std::filesystem::temp_directory_path() / ("kx-cat-" + std::to_string(::getpid()) + "-" + name)).string();
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // Appends the bodies with record numbers 1, 2, 3 ... and saves them.
    static void Fill(TCatalogueTable& t, std::initializer_list<TTestBody> bodies) {
        std::int64_t no = t.RecordCount();
        for (const TTestBody& b : bodies) {
            t.Append();
            t.SetField("NO", ++no);
            t.SetField("NAME", std::string_view(b.Name));
            t.SetField("A", b.A);
            t.SetField("E", b.E);
            t.SetField("I", b.I);
            t.SetField("DATE", 2459800.5);
            t.SetField("CLASS", std::string_view(b.Class));
            t.SetField("ISNEA", std::string_view(b.IsNea));
            t.Post();
        }
        t.FlushBuffers();
    }

    std::string Folder;
};

}  // namespace kestrane::testing
