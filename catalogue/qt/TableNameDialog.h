#pragma once
// "New table": asks for the name of a new catalogue table.

#include <QDialog>
#include <string>

class QLineEdit;

namespace kestrane {

class TTableNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTableNameDlg(QWidget* parent = nullptr);
    // The name typed, blanks around it removed.
    std::string TableName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Edit_;
};

}  // namespace kestrane
