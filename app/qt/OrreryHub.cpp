#include "app/qt/OrreryHub.h"

#include <QPainter>

#include "app/qt/QtTimer.h"
#include "engine/qt/QPainterCanvas.h"
#include "foundation/qt/CompanionWindow.h"
#include "foundation/qt/ErrorBoundary.h"

namespace kestrane {

TOrreryHub::TOrreryHub(TProgramFolders folders, TPrompter& prompter, std::unique_ptr<TTimer> animationTimer,
                       std::unique_ptr<TTimer> realTimeTimer, std::function<TDateRec()> now, QObject* parent)
    : QObject(parent),
      animationTimer_(animationTimer ? std::move(animationTimer) : std::make_unique<TQtTimer>()),
      realTimeTimer_(realTimeTimer ? std::move(realTimeTimer) : std::make_unique<TQtTimer>()),
      state_(std::make_unique<TMainWindowState>(engine_, std::move(folders), prompter, *animationTimer_,
                                                *realTimeTimer_, std::move(now))) {
    qRegisterMetaType<TSecondaryWindow>();
    state_->SetListener(this);
}

TOrreryHub::~TOrreryHub() {
    state_->SetListener(nullptr);
}

void TOrreryHub::Paint(QImage& image) {
    const QSize size = image.deviceIndependentSize().toSize();
    QPainter painter(&image);
    // The face of exported pictures, so that a saved picture looks as shown.
    painter.setFont(HeadlessFont());
    TQPainterCanvas canvas(painter, image);
    engine_.Paint(&canvas, 0, 0, size.width(), size.height(), 2, 0);
    engine_.ReleaseCanvas(&canvas);
}

void TOrreryHub::SetWindowAvailable(TSecondaryWindow window, bool available) {
    if (available == WindowAvailable(window)) return;
    if (available) {
        available_.insert(window);
    } else {
        available_.erase(window);
    }
    emit windowAvailabilityChanged(window, available);
}

void TOrreryHub::CatalogueOpened(bool open) {
    catalogueOpen_ = open;
    emit catalogueOpenChanged(open);
}

void TOrreryHub::DateShown() {
    emit dateShown();
    emit pictureChanged();
}

void TOrreryHub::ViewChanged() {
    emit viewChanged();
    emit pictureChanged();
}

void TOrreryHub::ControlsChanged() {
    emit controlsChanged();
    emit pictureChanged();
}

void TOrreryHub::BindCompanion(TSecondaryWindow window, TCompanionWindow& form, QObject& receiver) {
    connect(this, &TOrreryHub::windowShowRequested, &receiver,
            GuardedSlot([this, window, &form](TSecondaryWindow w, bool shown) {
                if (w == window) ShowCompanion(window, form, shown);
            }));
    connect(this, &TOrreryHub::windowStayOnTopRequested, &receiver,
            GuardedSlot([window, &form](TSecondaryWindow w, bool onTop) {
                if (w == window) form.SetStayOnTop(onTop);
            }));
    connect(&form, &TCompanionWindow::Hidden, &receiver, [this, window] { WindowShown(window, false); });
}

void TOrreryHub::ShowCompanion(TSecondaryWindow window, TCompanionWindow& form, bool shown) {
    form.setVisible(shown);
    WindowShown(window, form.isVisible());
}

}  // namespace kestrane
