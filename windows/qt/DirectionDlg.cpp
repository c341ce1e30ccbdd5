/*
 * Shows one line in two body lists and a colour swatch and writes each choice into that line at
 * once. SetLine attaches the line through a pointer that is not owned, and the Choose methods
 * store into it while it is attached. EditLine wraps this in a modal run and reports only whether
 * the user accepted. Cancelling undoes nothing, so a caller that wants to discard changes has to
 * pass a copy.
 */
#include "windows/qt/DirectionDlg.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/qt/QPainterCanvas.h"
#include "foundation/qt/ErrorBoundary.h"
#include "windows/UserLines.h"

namespace kestrane {

namespace {

// The colour value ($00BBGGRR) of a QColor.
TColor FromQColor(const QColor& color) {
    // Red goes into the lowest byte: red 255, green 128, blue 0 gives 0x000080FF.
    return static_cast<TColor>(static_cast<std::uint32_t>(color.red()) |
                               (static_cast<std::uint32_t>(color.green()) << 8) |
                               (static_cast<std::uint32_t>(color.blue()) << 16));
}

}  // namespace

// The colour swatch: a box in the line's colour with a black outline that
// reports a press of the left mouse button.
class TDirectionDlg::TSwatch : public QWidget {
public:
    explicit TSwatch(QWidget* parent) : QWidget(parent) { setFixedSize(60, 20); }
    TColor Color() const { return color_; }
    void SetColor(TColor color) {
        color_ = color;
        update();
    }
    std::function<void()> OnPress;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.setBrush(ToQColor(color_));
        // A one-pixel outline reaches one column and one row past the given size, so the rectangle
        // is shrunk by 1 to keep its right and bottom edges inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Calling an empty std::function throws, hence the test of OnPress.
        if (event->button() == Qt::LeftButton && OnPress) OnPress();
    }

private:
    TColor color_ = 0;
};

std::optional<TColor> TDirectionDlg::ChooseColorWithDialog(TColor current, QWidget* parent) {
    const QColor color = QColorDialog::getColor(ToQColor(current), parent);
    // QColorDialog returns an invalid colour when the user cancels.
    if (!color.isValid()) return std::nullopt;
    return FromQColor(color);
}

TDirectionDlg::TDirectionDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Define a line");
    auto* form = new QFormLayout;
    from_ = new QComboBox(this);
    from_->setObjectName("CBFrom");
    from_->setAccessibleName("From object:");
    to_ = new QComboBox(this);
    to_->setObjectName("CBTo");
    to_->setAccessibleName("To object:");
    // Both lists are filled in table order, so a list index is also an index into LineBodyEntries;
    // SetLine and the Choose methods rely on that.
    for (const TLineBodyEntry& entry : LineBodyEntries) {
        from_->addItem(entry.Text);
        to_->addItem(entry.Text);
    }
    swatch_ = new TSwatch(this);
    swatch_->setObjectName("ShpColor");
    swatch_->setAccessibleName("Color");
    swatch_->OnPress = [this] { Guarded([this] { ChooseColor(); }); };
    form->addRow("From object:", from_);
    form->addRow("To object:", to_);
    form->addRow("Color", swatch_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the lists are filled, because adding the first entry already moves the index
    // from -1 to 0.
    connect(from_, &QComboBox::currentIndexChanged, this, [this](int entry) { Guarded([&] { ChooseFrom(entry); }); });
    connect(to_, &QComboBox::currentIndexChanged, this, [this](int entry) { Guarded([&] { ChooseTo(entry); }); });
}

void TDirectionDlg::SetLine(TDirection* line) {
    line_ = line;
    if (!line_) return;
    swatch_->SetColor(line_->Color);
    // Showing a line is not an edit: the blockers keep setCurrentIndex from running ChooseFrom and
    // ChooseTo, which would write to the line just attached.
    const QSignalBlocker blockFrom(from_), blockTo(to_);
    if (const auto entry = LineBodyEntry(line_->From)) from_->setCurrentIndex(static_cast<int>(*entry));
    if (const auto entry = LineBodyEntry(line_->To)) to_->setCurrentIndex(static_cast<int>(*entry));
}

bool TDirectionDlg::EditLine(TDirection& line) {
    SetLine(&line);
    const bool accepted = exec() == QDialog::Accepted;
    // The line belongs to the caller and may be gone after the return, so the pointer is dropped
    // before any later change could write through it.
    SetLine(nullptr);
    return accepted;
}

void TDirectionDlg::ChooseFrom(int entry) {
    // The index is -1 when the list has no selection. Otherwise it is translated to a body number:
    // entry 3 stores 0, the Earth.
    if (line_ && entry >= 0) line_->From = LineBodyEntries.at(static_cast<std::size_t>(entry)).Code;
}

void TDirectionDlg::ChooseTo(int entry) {
    if (line_ && entry >= 0) line_->To = LineBodyEntries.at(static_cast<std::size_t>(entry)).Code;
}

void TDirectionDlg::ChooseColor() {
    // The swatch supplies the starting colour, so choosing also works with no line attached. A
    // cancelled choice leaves both swatch and line untouched.
    const std::optional<TColor> color = chooseColor_(swatch_->Color(), this);
    if (!color) return;
    swatch_->SetColor(*color);
    if (line_) line_->Color = *color;
}

}  // namespace kestrane
