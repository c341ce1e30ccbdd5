/*
 * Builds a table's indexes on a helper thread while a modal window shows the percentage. The
 * static BuildIndexes runs the window's event loop until the helper posts accept, then joins it
 * and raises an error caught there again.
 */
#include "catalogue/qt/CreateIdxForm.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <exception>
#include <thread>

#include "catalogue/IndexBuilding.h"

namespace kestrane {

TCreateIdxForm::TCreateIdxForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("CreateIdxForm");
    setWindowTitle("Creating indices");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
    auto* label = new QLabel("Creating indices, please wait.", this);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar");
    bar_->setRange(0, 100);
    bar_->setValue(0);
    layout->addWidget(label);
    layout->addWidget(bar_);
    connect(this, &TCreateIdxForm::progressed, bar_, &QProgressBar::setValue, Qt::QueuedConnection);
}

int TCreateIdxForm::Progress() const {
    return bar_->value();
}

void TCreateIdxForm::BuildIndexes(QWidget* parent, TCatalogueTable& table) {
    TCreateIdxForm form(parent);
    std::exception_ptr failure;
    // The table is handed to the helper thread and back: nothing else uses
    // it while the window's modal loop runs.
    std::thread builder([&] {
        try {
            kestrane::BuildIndexes(table, [&form](int percent) { emit form.progressed(percent); });
        } catch (...) {
            // An exception that left the thread's function would end the program; it is kept here
            // and read only after the join.
            failure = std::current_exception();
        }
        // Posted after success and failure alike. Being queued, it still closes the window if the
        // building ends before exec has started.
        QMetaObject::invokeMethod(&form, &QDialog::accept, Qt::QueuedConnection);
    });
    form.exec();
    builder.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kestrane
