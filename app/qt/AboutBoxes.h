#pragma once
// The about box (modal, from ActAbout) and the information box shown while
// the program starts. Both show the icon, the product name, the version, the
// source of the minor-body elements and a link to the data's web page.

#include <QDialog>
#include <QFrame>

namespace kestrane {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

// A borderless box centred on the screen.
class TInfoBox : public QFrame {
    Q_OBJECT
public:
    TInfoBox();
};

}  // namespace kestrane
