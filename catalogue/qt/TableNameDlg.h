#pragma once
// "New table": asks for the name of a new catalogue table.

#include <string>

#include "catalogue/qt/OneLineDlg.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

class TTableNameDlg : public TOneLineDlg {
    Q_OBJECT
public:
    explicit TTableNameDlg(QWidget* parent = nullptr)
        : TOneLineDlg("TableNameDlg", "New table", "Table name:", "EName", parent) {}
    // The name typed, blanks around it removed.
    std::string TableName() const { return ToStdString(Text().trimmed()); }
};

}  // namespace kestrane
