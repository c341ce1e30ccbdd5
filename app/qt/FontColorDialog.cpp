#include "app/qt/FontColorDialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrane {

namespace {

QIcon Swatch(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

}  // namespace

std::optional<TFontChoice> ChooseFontAndColor(QWidget* parent, const TFontChoice& initial) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Font"));
    // The dialog lists the families of the font database. A family that the
    // system only stands in for ("Arial" drawn as "Liberation Sans") opens as
    // the family the text is drawn in, and comes back under its own name
    // unless the user picks another one.
    const QString drawnFamily = QFontInfo(initial.Font).family();
    QFont shown = initial.Font;
    shown.setFamilies({drawnFamily});
    auto* fonts = new QFontDialog(shown, &dialog);
    fonts->setWindowFlags(Qt::Widget);  // a part of this dialog, not a window of its own
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    QColor color = initial.Color.isValid() ? initial.Color : QColor(Qt::black);
    auto* colorButton = new QPushButton(QStringLiteral("&Color..."), &dialog);
    colorButton->setObjectName(QStringLiteral("BColor"));
    colorButton->setIcon(Swatch(color));
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(color, &dialog, QStringLiteral("Color"));
        if (!chosen.isValid()) return;
        color = chosen;
        colorButton->setIcon(Swatch(color));
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Text color:"), &dialog));
    colorRow->addWidget(colorButton);
    colorRow->addStretch();
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QFont chosen = fonts->currentFont();
    if (chosen.family() == drawnFamily) chosen.setFamilies({initial.Font.family()});
    return TFontChoice{chosen, color};
}

}  // namespace kestrane
