/*
 * Builds two boxes that show the same icon, product name, version, data source and link. Contents
 * makes that shared part; TAboutBox puts it into a dialog with an OK button, TInfoBox into a
 * frameless splash window without buttons. Both size themselves to their contents first and then
 * centre on the primary screen.
 */
#include "app/qt/AboutBoxes.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/qt/ProgramIcon.h"

namespace kestrane {

namespace {

const QString DataSourceText = QStringLiteral(
    "Orbital elements of minor bodies: the orbit file MPCORB.DAT of the Minor Planet Center, "
    "or any file in its layout.");
const QString DataLink = QStringLiteral(
    "<a href=\"https://minorplanetcenter.net/iau/MPCORB.html\" style=\"color:navy; text-decoration:underline\">"
    "minorplanetcenter.net</a>");

// Icon, product name and the texts under it, `version` in the middle.
QWidget* Contents(const QString& version, QWidget* parent) {
    // Each widget gets a parent, and the layouts belong to `contents`, so Qt deletes them all
    // together with the box and nothing is freed by hand.
    auto* contents = new QWidget(parent);
    auto* icon = new QLabel(contents);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(QPixmap::fromImage(ProgramIconImage(64)));
    icon->setAccessibleName(QStringLiteral("Kestrane icon"));

    auto* product = new QLabel(QStringLiteral("Kestrane"), contents);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    font.setItalic(true);
    product->setFont(font);

    auto* versionLabel = new QLabel(version, contents);
    versionLabel->setObjectName(QStringLiteral("Version"));
    auto* source = new QLabel(DataSourceText, contents);
    source->setObjectName(QStringLiteral("DataSource"));
    source->setWordWrap(true);
    auto* link = new QLabel(DataLink, contents);
    link->setObjectName(QStringLiteral("WebLink"));
    // Qt opens a clicked link in the desktop's browser itself; no slot is connected for it. The
    // interaction flags below also let the keyboard reach the link.
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(versionLabel);
    texts->addWidget(source);
    texts->addWidget(link);
    auto* layout = new QHBoxLayout(contents);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    // The wrapped source text has no natural width of its own; this keeps it from being squeezed
    // into a narrow column.
    contents->setMinimumWidth(340);
    return contents;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Kestrane"));
    setWindowIcon(ProgramIcon());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // KX_VERSION_TEXT must be a string literal, since it is joined to its neighbours at compile
    // time.
    layout->addWidget(Contents(QStringLiteral("Version " KX_VERSION_TEXT "."), this));
    layout->addWidget(buttons);
    // Ties the dialog to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect() has its final size only after adjustSize, so the move comes last. Without a
        // screen the position is left to the window system.
        move(screen->availableGeometry().center() - rect().center());
    }
}

TInfoBox::TInfoBox() : QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("InfoBox"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(this);
    // The short version, as the program names itself at start.
    QString version = QStringLiteral(KX_VERSION_TEXT);
    // Keeps the fields 0 to 1 between the dots: a text 4.5.6 becomes 4.5, and one without a dot
    // stays whole.
    version = version.section(QLatin1Char('.'), 0, 1);
    layout->addWidget(Contents(QStringLiteral("Version ") + version + QStringLiteral("."), this));
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

}  // namespace kestrane
