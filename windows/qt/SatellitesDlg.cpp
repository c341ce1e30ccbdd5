/*
 * Offers one check box per satellite and writes the ticks into a planet list when the user
 * accepts. The boxes only mirror choice_: a click passes through switches_ into choice_, and
 * ShowChoice then redraws the boxes from it. SetPlanets loads choice_ and keeps the list that
 * Accept writes to, so it comes before Execute.
 */
#include "windows/qt/SatellitesDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <string>

#include "foundation/qt/ErrorBoundary.h"

namespace kestrane {

TSatellitesDlg::TSatellitesDlg(QWidget* parent) : QDialog(parent), switches_(*this) {
    setWindowTitle("Show satellites");
    auto* groups = new QHBoxLayout;
    std::map<std::string, QVBoxLayout*> groupLayouts;
    for (std::size_t i = 0; i < SatelliteBoxes.size(); ++i) {
        const TSatelliteBox& box = SatelliteBoxes[i];
        // The reference into the map lets the first box of a group fill the null entry, so later
        // boxes of that group find its column. Groups stand in the order they first occur in
        // SatelliteBoxes, not in the map's sorted order.
        QVBoxLayout*& column = groupLayouts[box.Group];
        if (!column) {
            auto* group = new QGroupBox(box.Group, this);
            group->setObjectName(QString("GB") + box.Group);
            column = new QVBoxLayout(group);
            groups->addWidget(group, 0, Qt::AlignTop);
        }
        boxes_[i] = new QCheckBox(box.Name, this);
        boxes_[i]->setObjectName(QString("CB") + box.Name);
        boxes_[i]->setAccessibleName(box.Name);
        column->addWidget(boxes_[i]);
        switches_.Bind(
            boxes_[i], [this, i] { return choice_.Checked(i); },
            [this, i](bool checked) {
                choice_.Set(i, checked);
                // One click can change the state of other satellites as well, so all boxes are
                // redrawn, not just box i.
                ShowChoice();
            });
    }

    auto* all = new QPushButton("All", this);
    all->setObjectName("BAll");
    auto* none = new QPushButton("None", this);
    none->setObjectName("BNone");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("BOK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("BCancel");
    auto* row = new QHBoxLayout;
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch();
    row->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(all, &QPushButton::clicked, this, GuardedSlot([this] { SetAll(true); }));
    connect(none, &QPushButton::clicked, this, GuardedSlot([this] { SetAll(false); }));
    connect(buttons, &QDialogButtonBox::accepted, this, GuardedSlot([this] { Accept(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowChoice();
}

void TSatellitesDlg::SetPlanets(TOEObjectList& planets) {
    // Only the address is kept, so the list must stay alive until the dialog has been closed.
    planets_ = &planets;
    choice_.ReadFrom(planets);
    ShowChoice();
}

bool TSatellitesDlg::Execute() {
    return exec() == QDialog::Accepted;
}

void TSatellitesDlg::SetAll(bool checked) {
    choice_.SetAll(checked);
    ShowChoice();
}

void TSatellitesDlg::Accept() {
    // planets_ is null until SetPlanets has run, and "OK" then just closes the dialog. "Cancel"
    // goes straight to reject and leaves the list untouched.
    if (planets_) choice_.WriteTo(*planets_);
    accept();
}

void TSatellitesDlg::ShowChoice() {
    switches_.ShowAll();
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setEnabled(choice_.Enabled(i));
}

}  // namespace kestrane
