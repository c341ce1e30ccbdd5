/*
 * Passes the state's reports on as Qt signals, paints the engine's scene and answers which body
 * lies under a point. It listens to the state from the end of its constructor until its destructor
 * starts. Changes that need a new picture send their own signal first and pictureChanged after it.
 * Values held here, such as the available windows, are stored before their signal goes out, so a
 * receiver that asks back gets the new value.
 */
#include "app/qt/OrreryHub.h"

#include <QPainter>

#include "app/PictureMouse.h"
#include "app/qt/QtTimer.h"
#include "engine/qt/QPainterCanvas.h"
#include "foundation/qt/CompanionForm.h"
#include "foundation/qt/ErrorBoundary.h"

namespace kestrane {

TOrreryHub::TOrreryHub(TProgramFolders folders, TPrompter& prompter, std::unique_ptr<TTimer> animationTimer,
                       std::unique_ptr<TTimer> realTimeTimer, std::function<TDateRec()> now, QObject* parent)
    : QObject(parent),
      animationTimer_(animationTimer ? std::move(animationTimer) : std::make_unique<TQtTimer>()),
      realTimeTimer_(realTimeTimer ? std::move(realTimeTimer) : std::make_unique<TQtTimer>()),
      state_(std::make_unique<TMainWindowState>(engine_, std::move(folders), prompter, *animationTimer_,
                                                *realTimeTimer_, std::move(now))),
      dots_(engine_, [this] {
          // The grid is finished on another thread, so the signal is queued to be sent on the
          // hub's own thread, where widgets may be touched.
          QMetaObject::invokeMethod(
              this, [this] { emit hoverDotsReady(); }, Qt::QueuedConnection);
      }) {
    // Queued connections can carry the type only when it is registered.
    qRegisterMetaType<TSecondaryWindow>();
    state_->SetListener(this);
}

TOrreryHub::~TOrreryHub() {
    // No report may reach the hub while its members are being destroyed.
    state_->SetListener(nullptr);
}

void TOrreryHub::Paint(QImage& image) {
    // With a device pixel ratio of 2, an image of 400 by 400 pixels gives a square of 200 by 200.
    Paint(image, QRect(QPoint(0, 0), image.deviceIndependentSize().toSize()));
}

void TOrreryHub::Paint(QImage& image, const QRect& picture) {
    QPainter painter(&image);
    // The face of exported pictures, so that a saved picture looks as shown.
    painter.setFont(HeadlessFont());
    TQPainterCanvas canvas(painter, image);
    engine_.Paint(&canvas, picture.x(), picture.y(), picture.width(), picture.height(), 2, 0);
    // The canvas is local, so the engine must let go of it before this function returns.
    engine_.ReleaseCanvas(&canvas);
    // A dot grid made for the previous picture no longer fits this one.
    dots_.PictureChanged();
}

TBodyHit TOrreryHub::BodyAt(const QPoint& point) {
    // The qualified name is needed because the member function hides the free one.
    return kestrane::BodyAt(engine_, point.x(), point.y(), HoverRadius, dots_.Grid());
}

void TOrreryHub::SetWindowAvailable(TSecondaryWindow window, bool available) {
    // Setting the same value again sends no signal.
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
    // The pages give the values they show back to the state: no edit.
    state_->WithoutEdits([this] { emit controlsChanged(); });
    emit pictureChanged();
}

// Sends no pictureChanged, unlike ControlsChanged, because the scene stays as it is.
void TOrreryHub::RefreshControls() {
    state_->WithoutEdits([this] { emit controlsChanged(); });
}

// Each bound window hears the requests for all windows and picks out its own by comparing. The
// form is held by reference, so it must live as long as these connections.
void TOrreryHub::BindCompanion(TSecondaryWindow window, TCompanionForm& form, QObject& receiver) {
    connect(this, &TOrreryHub::windowShowRequested, &receiver,
            GuardedSlot([this, window, &form](TSecondaryWindow w, bool shown) {
                if (w == window) ShowCompanion(window, form, shown);
            }));
    connect(this, &TOrreryHub::windowStayOnTopRequested, &receiver,
            GuardedSlot([window, &form](TSecondaryWindow w, bool onTop) {
                if (w == window) form.SetStayOnTop(onTop);
            }));
    connect(&form, &TCompanionForm::hidden, &receiver, [this, window] { WindowShown(window, false); });
}

void TOrreryHub::ShowCompanion(TSecondaryWindow window, TCompanionForm& form, bool shown) {
    form.setVisible(shown);
    // Reports what the form says after the call, not what was asked for, so the toggle shows the
    // real outcome.
    WindowShown(window, form.isVisible());
}

}  // namespace kestrane
