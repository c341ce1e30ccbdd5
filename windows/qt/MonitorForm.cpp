#include "windows/qt/MonitorForm.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/Prompter.h"
#include "foundation/qt/ErrorBoundary.h"
#include "foundation/qt/LocaleDecimalSeparator.h"
#include "foundation/qt/QtText.h"

namespace kestrane {

namespace {

constexpr int IndentedRole = Qt::UserRole + 1;
constexpr int VisibleEntries = 8;
const QColor Navy(0, 0, 128);

// Satellites sit one step to the right of their planet in the drop-down;
// the entry's own text stays as it is, for choosing and completing.
class TIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(IndentedRole).toBool()) option->text.prepend(QStringLiteral("    "));
    }
};

}  // namespace

TMonitorForm::TMonitorForm(QWidget* parent) : TCompanionForm(parent, Qt::Tool) {
    setObjectName(QStringLiteral("MonitorForm"));
    setWindowTitle(QStringLiteral("Monitor"));
    setAttribute(Qt::WA_QuitOnClose, false);
    table_.DecimalSeparator = LocaleDecimalSeparator();

    BuildBodyList();
    show_ = new QToolButton(this);
    show_->setObjectName(QStringLiteral("SBShow"));
    show_->setText(QStringLiteral("Show"));
    show_->setToolTip(QStringLiteral("show object"));
    show_->setAccessibleName(QStringLiteral("Show"));

    BuildRows();

    auto* top = new QHBoxLayout;
    top->addWidget(bodies_, 1);
    top->addWidget(show_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(rows_);
    // The window takes the height of the table, which follows the layout.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bodies_, &QComboBox::activated, this,
            GuardedSlot([this] { Choose(bodies_->itemText(bodies_->currentIndex())); }));
    // A typed text that names no entry: the combo box ignores it, the rule
    // of the list takes the Earth.
    connect(bodies_->lineEdit(), &QLineEdit::returnPressed, this, GuardedSlot([this] {
                const QString text = bodies_->currentText();
                if (bodies_->findText(text, Qt::MatchFixedString) < 0) Choose(text);
            }));
    connect(show_, &QToolButton::clicked, this, GuardedSlot([this] {
                if (const auto view = table_.ShowView()) {
                    emit showRequested(*view);
                } else {
                    ErrorPrompter().Inform(table_.NoViewReason());
                }
            }));
    ShowTable();
}

void TMonitorForm::BuildBodyList() {
    bodies_ = new QComboBox(this);
    bodies_->setObjectName(QStringLiteral("CBObject"));
    bodies_->setAccessibleName(QStringLiteral("Object"));
    bodies_->setEditable(true);  // with the case-insensitive inline completion of an editable list
    bodies_->setInsertPolicy(QComboBox::NoInsert);
    bodies_->setMaxVisibleItems(VisibleEntries);
    bodies_->setItemDelegate(new TIndentDelegate(bodies_));
    QFont bold = bodies_->font();
    bold.setBold(true);
    bodies_->setFont(bold);
    QPalette navyText = bodies_->palette();
    navyText.setColor(QPalette::Text, Navy);
    bodies_->setPalette(navyText);
}

void TMonitorForm::BuildRows() {
    rows_ = new QTableWidget(0, 2, this);
    rows_->setObjectName(QStringLiteral("SGMonitor"));
    rows_->setAccessibleName(QStringLiteral("Monitor"));
    rows_->horizontalHeader()->hide();
    rows_->verticalHeader()->hide();
    rows_->verticalHeader()->setMinimumSectionSize(RowHeight);
    rows_->verticalHeader()->setDefaultSectionSize(RowHeight);
    rows_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rows_->setColumnWidth(0, LabelWidth);
    rows_->setColumnWidth(1, ValueWidth);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setWordWrap(false);
    // Arial at 8 points on a 96-dpi screen, the face and size the widths were made for.
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    rows_->setFont(small);
    QPalette navyRows = rows_->palette();
    navyRows.setColor(QPalette::Text, Navy);
    rows_->setPalette(navyRows);
}

QString TMonitorForm::ChosenText() const {
    return ToQString(table_.ChosenText());
}

void TMonitorForm::Refresh(const TSolarSystem& engine) {
    table_.Refresh(engine);
    ShowTable();
}

void TMonitorForm::Choose(const QString& text) {
    table_.Choose(ToStdString(text));
    ShowTable();
}

void TMonitorForm::ShowTable() {
    FillList();
    FillRows();
}

// The list is rebuilt only when its entries changed, so that a refresh at
// every animation step leaves an open drop-down alone.
void TMonitorForm::FillList() {
    const auto& entries = table_.Entries();
    bool same = bodies_->count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < bodies_->count(); ++i) {
        same = bodies_->itemText(i) == ToQString(entries[static_cast<std::size_t>(i)].Text);
    }
    const QSignalBlocker blocker(bodies_);
    if (!same) {
        bodies_->clear();
        for (const TMonitorEntry& entry : entries) {
            bodies_->addItem(ToQString(entry.Text));
            bodies_->setItemData(bodies_->count() - 1, entry.Indented, IndentedRole);
        }
    }
    const int chosen = bodies_->findText(ChosenText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    bodies_->setCurrentIndex(chosen);
    bodies_->setEditText(ChosenText());
}

void TMonitorForm::FillRows() {
    const auto& rows = table_.Rows();
    const int count = static_cast<int>(rows.size());
    rows_->setRowCount(count);
    for (int r = 0; r < count; ++r) {
        const TMonitorRow& row = rows[static_cast<std::size_t>(r)];
        for (int column = 0; column < 2; ++column) {
            const QString text = ToQString(column == 0 ? row.Label : row.Value);
            if (QTableWidgetItem* item = rows_->item(r, column)) {
                item->setText(text);
            } else {
                rows_->setItem(r, column, new QTableWidgetItem(text));
            }
        }
    }
    // The columns are as wide as their texts need, at least 200 and 87
    // pixels, and within a layout they do not shrink, so that the window
    // keeps its width while the values change with the date.
    if (table_.Layout() != widthLayout_) {
        widthLayout_ = table_.Layout();
        rows_->setColumnWidth(0, LabelWidth);
        rows_->setColumnWidth(1, ValueWidth);
    }
    const QAbstractItemView& view = *rows_;  // the public face of the table's size hints
    for (int column = 0; column < 2; ++column) {
        rows_->setColumnWidth(column, std::max(rows_->columnWidth(column), view.sizeHintForColumn(column)));
    }
    const int frame = 2 * rows_->frameWidth();
    rows_->setFixedSize(rows_->columnWidth(0) + rows_->columnWidth(1) + frame, count * RowHeight + frame);
}

}  // namespace kestrane
