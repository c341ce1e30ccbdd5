// The "Tracks" window: the bodies offered, adding and removing a track, and
// the signal that repaints the picture.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "app/qt/TracksDlg.h"

namespace kestrane {
namespace {

TEST(TracksDlgTest, AddsAndRemovesTracksOfTheEngine) {
    TSolarSystem engine;
    engine.Tracks.push_back({"Venus", 30, 5});
    TTracksDlg dialog;
    dialog.ShowTracks(engine);
    dialog.show();
    auto* body = dialog.findChild<QComboBox*>("CBBody");
    auto* list = dialog.findChild<QListWidget*>("LBTracks");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(body->count(), 31);  // nine planets, the Moon and the 21 other satellites
    EXPECT_EQ(body->itemText(9), "Moon");
    EXPECT_EQ(body->itemText(10), "Io");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Venus, 30 days either side, marks every 5 days");
    EXPECT_FALSE(dialog.findChild<QPushButton*>("RemoveBtn")->isEnabled());

    QSignalSpy changed(&dialog, &TTracksDlg::tracksChanged);
    body->setCurrentText("Mars");
    dialog.findChild<QSpinBox*>("SESpan")->setValue(90);
    QTest::mouseClick(dialog.findChild<QPushButton*>("AddBtn"), Qt::LeftButton);
    ASSERT_EQ(engine.Tracks.size(), 2u);
    EXPECT_EQ(engine.Tracks[1], (TTrack{"Mars", 90, 15}));
    EXPECT_EQ(changed.count(), 1);

    list->setCurrentRow(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("RemoveBtn"), Qt::LeftButton);
    ASSERT_EQ(engine.Tracks.size(), 1u);
    EXPECT_EQ(engine.Tracks[0].Body, "Mars");
    EXPECT_EQ(changed.count(), 2);
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

}  // namespace
}  // namespace kestrane
