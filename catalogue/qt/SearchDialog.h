#pragma once
// "Search name": asks for the name to search in the selection window.

#include <QDialog>
#include <string>

class QLineEdit;

namespace kestrane {

class TSearchDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSearchDlg(QWidget* parent = nullptr);
    // The text as typed (blanks kept).
    std::string SearchText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* Edit_;
};

}  // namespace kestrane
