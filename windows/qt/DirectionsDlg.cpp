/*
 * Shows a working list of lines in a grid and lets the user add, edit, remove and clear them. The
 * lines and the current row live in editor_; the grid is only a view of them. A button press
 * changes the editor and then calls Update, which rebuilds the items, the current cell and the
 * enabled buttons from it. In the other direction, a move of the grid's current cell is reported
 * to the editor. Single lines are edited through lineEditor_ on a separate object, which reaches
 * the list only when accepted.
 */
#include "windows/qt/DirectionsDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/qt/QPainterCanvas.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/QtText.h"
#include "windows/qt/DirectionDlg.h"

namespace kestrane {

namespace {

// Paints a row of the grid: the line's text and its colour box over the
// grid's own background; the empty row of an empty list stays blank.
class TLineRowDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the editor, so each paint reads the lines as they are then, colour
    // included, which the grid's items do not hold.
    TLineRowDelegate(const TUserLinesEditor& editor, QObject* parent) : QStyledItemDelegate(parent), editor_(editor) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // The item does carry text, for screen readers; left in, the style would draw it beneath
        // the text painted below.
        background.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        const TDirectionList& lines = editor_.Lines();
        // With an empty list the grid still has row 0 while Count is 0, so painting stops after
        // the background.
        if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= lines.Count()) return;
        const TDirection& line = lines[static_cast<std::size_t>(index.row())];
        using L = TLineRowLayout;
        const QRect cell = option.rect;
        // The view paints its cells with one painter, so the pen and brush set here must not carry
        // over to the next cell.
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(cell.adjusted(L::TextLeft, L::TextTop, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          ToQString(LineText(line)));
        painter->setPen(Qt::black);
        painter->setBrush(ToQColor(line.Color));
        // A one-pixel outline covers the rectangle's last column and row.
        painter->drawRect(cell.left() + L::BoxLeft, cell.top() + L::BoxTop, L::BoxRight - L::BoxLeft - 1,
                          L::BoxBottom - L::BoxTop - 1);
        painter->restore();
    }

private:
    const TUserLinesEditor& editor_;
};

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

// lineEditor_ takes its pointer from lineDialog_, so lineDialog_ has to stay declared before it in
// the class: members are initialised in order of declaration.
TDirectionsDlg::TDirectionsDlg(QWidget* parent)
    : QDialog(parent), lineDialog_(std::make_unique<TDirectionDlg>()), lineEditor_(lineDialog_.get()) {
    setWindowTitle("User defined lines");

    grid_ = new QTableWidget(1, 1, this);
    grid_->setObjectName("SGLines");
    grid_->setAccessibleName("User defined lines");
    grid_->horizontalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(TLineRowLayout::RowHeight);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid does not take ownership of a delegate set this way; passing grid_ as its parent is
    // what gets it deleted.
    grid_->setItemDelegate(new TLineRowDelegate(editor_, grid_));
    // Six rows of 25 pixels make a height of 150.
    grid_->setMinimumSize(230, 6 * TLineRowLayout::RowHeight);

    auto* add = Button("BAdd", "Add", this);
    remove_ = Button("BRemove", "Remove", this);
    edit_ = Button("BEdit", "Edit", this);
    clear_ = Button("BClear", "Clear", this);
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {add, remove_, edit_, clear_}) side->addWidget(button);
    side->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BCancel");

    auto* top = new QHBoxLayout;
    top->addWidget(grid_);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(add, &QPushButton::clicked, this, GuardedSlot([this] { Add(); }));
    connect(edit_, &QPushButton::clicked, this, GuardedSlot([this] { Edit(); }));
    connect(remove_, &QPushButton::clicked, this, GuardedSlot([this] { Remove(); }));
    connect(clear_, &QPushButton::clicked, this, GuardedSlot([this] { Clear(); }));
    connect(grid_, &QTableWidget::cellDoubleClicked, this, GuardedSlot([this] { Edit(); }));
    // The signal also carries the column and the previous cell; only the new row is taken. It is
    // -1 when no cell is current, which the editor clamps to 0.
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row) { Guarded([&] { editor_.SetCurrentRow(row); }); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Brings the buttons in line with the still empty list: Edit, Remove and Clear start disabled.
    Update();
}

// Defined here, where TDirectionDlg is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TDirectionsDlg::~TDirectionsDlg() = default;

void TDirectionsDlg::SetLines(const TDirectionList& lines) {
    editor_.SetLines(lines);
    Update();
}

// The edited lines stay in the editor whatever the answer, so the caller has to go by the result
// before taking Lines().
bool TDirectionsDlg::Execute() {
    return exec() == QDialog::Accepted;
}

void TDirectionsDlg::SetLineEditor(TLineEditor* editor) {
    lineEditor_ = editor ? editor : lineDialog_.get();
}

// An accepted line goes to the end and the current row stays where it was. In an empty list the
// new line fills the blank row 0, which is already current, so Edit and Remove become available at
// once.
void TDirectionsDlg::Add() {
    TDirection line = NewUserLine();
    if (lineEditor_->EditLine(line)) editor_.Append(line);
    Update();
}

void TDirectionsDlg::Edit() {
    std::optional<TDirection> copy = editor_.CopyOfCurrent();
    // A double click on the blank row gets here even though the Edit button is disabled, so the
    // missing line has to be handled.
    if (!copy) return;
    // The editor writes into the copy while the user is still choosing; the list changes only on
    // acceptance, and cancelling just drops the copy.
    if (lineEditor_->EditLine(*copy)) editor_.ReplaceCurrent(*copy);
    Update();
}

void TDirectionsDlg::Remove() {
    // The row number is kept where possible: removing row 1 of three lines makes the former third
    // line current, while removing row 2 moves up to row 1.
    editor_.RemoveCurrent();
    Update();
}

void TDirectionsDlg::Clear() {
    editor_.Clear();
    Update();
}

void TDirectionsDlg::Update() {
    // Changing the row count or the current cell would emit currentCellChanged and overwrite the
    // editor's row with a passing state of the grid. Only the grid's own signals are blocked; its
    // model still notifies the view.
    const QSignalBlocker block(grid_);
    grid_->setRowCount(editor_.RowCount());
    const TDirectionList& lines = editor_.Lines();
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        // The item's text is what screen readers say; the delegate paints the row.
        auto* item = new QTableWidgetItem(index < lines.Count() ? ToQString(LineText(lines[index])) : QString());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The table takes ownership of the item and deletes the one it replaces.
        grid_->setItem(row, 0, item);
    }
    // Has to follow setRowCount, since the cell must exist before it can become current.
    grid_->setCurrentCell(editor_.CurrentRow(), 0);
    grid_->viewport()->update();
    edit_->setEnabled(editor_.CanEdit());
    remove_->setEnabled(editor_.CanRemove());
    clear_->setEnabled(editor_.CanClear());
}

}  // namespace kestrane
