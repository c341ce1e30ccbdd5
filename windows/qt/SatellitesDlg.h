#pragma once
// "Show satellites": one check box per satellite, grouped by planet, with
// "All", "None", "OK" and "Cancel". The boxes mirror a TSatelliteChoice,
// which keeps the co-orbital satellites tied to Tethys and Dione; "OK" sets
// Visible of the satellites of the planets given last.

#include <QDialog>
#include <array>

#include "foundation/qt/SwitchBindings.h"
#include "windows/DialogSteps.h"
#include "windows/SatelliteChoice.h"

class QCheckBox;

namespace kestrane {

class TSatellitesDlg : public QDialog, public TSatellitesDialog {
    Q_OBJECT
public:
    explicit TSatellitesDlg(QWidget* parent = nullptr);

    void SetPlanets(TOEObjectList& planets) override;
    bool Execute() override;

private:
    void SetAll(bool checked);
    void Accept();
    // Every box from the choice.
    void ShowChoice();

    TSatelliteChoice choice_;
    std::array<QCheckBox*, SatelliteBoxCount> boxes_{};
    // Each box to its satellite in the choice.
    TSwitchBindings switches_;
    TOEObjectList* planets_ = nullptr;
};

}  // namespace kestrane
