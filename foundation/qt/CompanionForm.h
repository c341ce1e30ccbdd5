#pragma once
// A window beside a program's main window that the main window shows and
// hides with a toggle (the monitor, the description): it can stay on top of
// the others, and it says when it was hidden so the toggle is released.

#include <QWidget>

namespace kestrane {

class TCompanionForm : public QWidget {
    Q_OBJECT
public:
    TCompanionForm(QWidget* parent, Qt::WindowFlags flags);

    // Keeps a shown window shown across the change (Qt hides a window whose
    // flags change); that passing hide is not reported as Hidden.
    void SetStayOnTop(bool on);
    bool StayOnTop() const;

signals:
    // The window was hidden by the program or the user, not by the window
    // system (minimising the main window).
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    bool changingFlags_ = false;
};

}  // namespace kestrane
