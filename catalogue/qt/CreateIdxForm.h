#pragma once
// "Creating indices": the window shown while the missing secondary indexes of
// a table are built. The building runs on a helper thread; the window shows
// its progress and the program stays responsive.

#include <QDialog>

class QProgressBar;

namespace kestrane {

class TCatalogueTable;

class TCreateIdxForm : public QDialog {
    Q_OBJECT
public:
    explicit TCreateIdxForm(QWidget* parent = nullptr);

    // Adds the missing secondary indexes of `table` (see BuildIndexes) while
    // the window shows the progress; returns when they are built. Errors of
    // the table engine are raised here, on the caller's thread.
    static void BuildIndexes(QWidget* parent, TCatalogueTable& table);

    int Progress() const;

signals:
    // Progress in percent, sent from the building thread (queued).
    void progressed(int percent);

protected:
    // The building cannot be broken off: Escape does not close the window.
    void reject() override {}

private:
    QProgressBar* bar_;
};

}  // namespace kestrane
