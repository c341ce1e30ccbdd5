#pragma once
// "Search name": asks for the name to search in the selection window.

#include <string>

#include "catalogue/qt/OneLineDlg.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

class TSearchDlg : public TOneLineDlg {
    Q_OBJECT
public:
    explicit TSearchDlg(QWidget* parent = nullptr)
        : TOneLineDlg("SearchDlg", "Search name", "Name to search:", "ESearch", parent) {}
    // The text as typed (blanks kept): the search finds the nearest name.
    std::string SearchText() const { return ToStdString(Text()); }
};

}  // namespace kestrane
