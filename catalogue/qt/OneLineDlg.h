#pragma once
// A small modal question for one line of text: a label, an edit and "OK" and
// "Cancel". The edit is emptied and takes the focus each time it is shown.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace kestrane {

class TOneLineDlg : public QDialog {
    Q_OBJECT
public:
    // objectName and editName name the dialog and its edit for tests and
    // desktop automation; label is also the edit's accessible name.
    TOneLineDlg(const QString& objectName, const QString& caption, const QString& label, const QString& editName,
                QWidget* parent);
    // The text as typed.
    QString Text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edit_;
};

}  // namespace kestrane
