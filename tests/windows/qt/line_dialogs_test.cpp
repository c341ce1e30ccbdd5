// "User defined lines" and "Define a line": the list dialog's buttons and
// owner-drawn rows, the single-line dialog writing into the line it edits,
// and the engine's lines changing only on "OK". The single-line dialog is
// answered by the test in place of its modal run.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "engine/SolarSystem.h"
#include "windows/qt/DirectionDlg.h"
#include "windows/qt/DirectionsDlg.h"

namespace kestrane {
namespace {

constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Olive = 0x008080;

// Chooses the entry `text` of a drop-down list with the keyboard.
void Choose(QComboBox* list, const QString& text) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->currentText() != text; ++i) QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), text);
}

// A double click as a person makes it: item views take a double click only
// on the item the preceding press was on.
void DoubleClick(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// Runs the real "Define a line" without its modal loop: the test's user acts
// on the shown dialog and answers "OK" or "Cancel".
class TAnsweredLineDialog : public TLineEditor {
public:
    explicit TAnsweredLineDialog(TDirectionDlg& dialog) : dialog_(dialog) {}
    bool EditLine(TDirection& line) override {
        ++Calls;
        Edited = &line;
        dialog_.SetLine(&line);
        dialog_.show();
        if (User) User(dialog_);
        dialog_.hide();
        dialog_.SetLine(nullptr);
        return Answer;
    }
    std::function<void(TDirectionDlg&)> User;
    bool Answer = false;
    int Calls = 0;
    const TDirection* Edited = nullptr;

private:
    TDirectionDlg& dialog_;
};

// The user of the single-line dialog: Mars to Jupiter in olive.
void MarsToJupiterInOlive(TDirectionDlg& dialog) {
    Choose(dialog.findChild<QComboBox*>("CBFrom"), "Mars");
    Choose(dialog.findChild<QComboBox*>("CBTo"), "Jupiter");
    QTest::mouseClick(dialog.findChild<QWidget*>("ShpColor"), Qt::LeftButton);
}

class LineDialogsTest : public ::testing::Test {
protected:
    LineDialogsTest() : answered(list.LineDialog()) {
        list.SetLineEditor(&answered);
        list.LineDialog().SetColorChooser([](TColor, QWidget*) { return std::optional<TColor>(Olive); });
        lines.Add(std::make_unique<TDirection>(9, 0, Red));
        lines.Add(std::make_unique<TDirection>(0, 3, Green));
        lines.Add(std::make_unique<TDirection>(4, 5, Blue));
        list.SetLines(lines);
        list.show();
    }

    QPushButton* Button(const char* name) const { return list.findChild<QPushButton*>(name); }
    QTableWidget* Grid() const { return list.findChild<QTableWidget*>("SGLines"); }
    QPoint RowCenter(int row) const { return Grid()->visualRect(Grid()->model()->index(row, 0)).center(); }
    void ClickRow(int row) const { QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, RowCenter(row)); }
    void Click(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    const TDirection& Line(std::size_t i) const { return list.Lines()[i]; }

    TDirectionList lines;  // as the engine's would be
    TDirectionsDlg list;
    TAnsweredLineDialog answered;
};

TEST_F(LineDialogsTest, AddThenCancelLeavesTheListUnchanged) {
    answered.User = MarsToJupiterInOlive;
    Click("BAdd");
    EXPECT_EQ(answered.Calls, 1);
    EXPECT_EQ(list.Lines().Count(), 3u);
    EXPECT_EQ(Grid()->rowCount(), 3);
}

TEST_F(LineDialogsTest, AddOffersSunToEarthInGreyAndAppendsOnOk) {
    answered.User = [](TDirectionDlg& dialog) {
        EXPECT_EQ(dialog.findChild<QComboBox*>("CBFrom")->currentText(), "Sun");
        EXPECT_EQ(dialog.findChild<QComboBox*>("CBTo")->currentText(), "Earth");
    };
    answered.Answer = true;
    Click("BAdd");
    ASSERT_EQ(list.Lines().Count(), 4u);
    EXPECT_EQ(Line(3).From, 9);
    EXPECT_EQ(Line(3).To, 0);
    EXPECT_EQ(Line(3).Color, 0x808080);
    EXPECT_EQ(Grid()->rowCount(), 4);
    EXPECT_EQ(Grid()->item(3, 0)->text(), "Sun - Earth");
}

TEST_F(LineDialogsTest, EditThenCancelLeavesTheLineUnchangedAfterChanges) {
    ClickRow(1);
    answered.User = MarsToJupiterInOlive;
    Click("BEdit");
    ASSERT_EQ(answered.Calls, 1);
    EXPECT_NE(answered.Edited, &Line(1));  // the dialog edited a copy
    EXPECT_EQ(Line(1).From, 0);
    EXPECT_EQ(Line(1).To, 3);
    EXPECT_EQ(Line(1).Color, Green);

    answered.Answer = true;
    Click("BEdit");
    EXPECT_EQ(Line(1).From, 3);
    EXPECT_EQ(Line(1).To, 4);
    EXPECT_EQ(Line(1).Color, Olive);
    EXPECT_EQ(Grid()->item(1, 0)->text(), "Mars - Jupiter");
    EXPECT_EQ(Line(0).Color, Red);
}

TEST_F(LineDialogsTest, DoubleClickEditsTheRow) {
    answered.User = [](TDirectionDlg& dialog) { Choose(dialog.findChild<QComboBox*>("CBTo"), "Pluto"); };
    answered.Answer = true;
    DoubleClick(Grid()->viewport(), RowCenter(2));
    EXPECT_EQ(answered.Calls, 1);
    EXPECT_EQ(Line(2).From, 4);
    EXPECT_EQ(Line(2).To, 8);
}

TEST_F(LineDialogsTest, RemovingTheLastLineLeavesOneEmptyRowAndOnlyAdd) {
    ClickRow(2);
    for (int i = 0; i < 3; ++i) Click("BRemove");
    EXPECT_EQ(list.Lines().Count(), 0u);
    EXPECT_EQ(Grid()->rowCount(), 1);
    EXPECT_FALSE(Button("BEdit")->isEnabled());
    EXPECT_FALSE(Button("BRemove")->isEnabled());
    EXPECT_FALSE(Button("BClear")->isEnabled());
    EXPECT_TRUE(Button("BAdd")->isEnabled());
    DoubleClick(Grid()->viewport(), RowCenter(0));
    EXPECT_EQ(answered.Calls, 0);  // the empty row edits nothing
}

TEST_F(LineDialogsTest, RemoveTakesTheCurrentRowAndClearTakesAll) {
    ClickRow(1);
    Click("BRemove");
    ASSERT_EQ(list.Lines().Count(), 2u);
    EXPECT_EQ(Line(0).Color, Red);
    EXPECT_EQ(Line(1).Color, Blue);
    Click("BClear");
    EXPECT_EQ(list.Lines().Count(), 0u);
    EXPECT_FALSE(Button("BClear")->isEnabled());
    EXPECT_EQ(lines.Count(), 3u);  // the engine's lines are another list
}

// Each row shows the text of its ends and a box in the line's colour with a
// black outline from (130, 4) to (190, 21) of the cell; the empty row shows nothing.
TEST_F(LineDialogsTest, RowsAreDrawnWithTheirColourBox) {
    using L = TLineRowLayout;
    const QImage image = Grid()->viewport()->grab().toImage();
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int row = 0; row < 3; ++row) {
        const int top = row * L::RowHeight;
        const int middle = top + (L::BoxTop + L::BoxBottom) / 2;
        EXPECT_EQ(image.pixelColor((L::BoxLeft + L::BoxRight) / 2, middle), colours[row]) << row;
        EXPECT_EQ(image.pixelColor(L::BoxLeft, middle), QColor(Qt::black)) << row;
        EXPECT_EQ(image.pixelColor(L::BoxRight - 1, middle), QColor(Qt::black)) << row;
        EXPECT_EQ(image.pixelColor(L::BoxLeft + 10, top + L::BoxTop), QColor(Qt::black)) << row;
        EXPECT_EQ(image.pixelColor(L::BoxLeft + 10, top + L::BoxBottom - 1), QColor(Qt::black)) << row;
        EXPECT_NE(image.pixelColor(L::BoxRight, middle), QColor(Qt::black)) << row;
        EXPECT_NE(image.pixelColor(L::BoxLeft + 10, top + L::BoxBottom), QColor(Qt::black)) << row;
    }
    EXPECT_EQ(Grid()->item(0, 0)->text(), "Sun - Earth");

    list.SetLines(TDirectionList());
    const QImage empty = Grid()->viewport()->grab().toImage();
    const int middle = (L::BoxTop + L::BoxBottom) / 2;
    EXPECT_EQ(empty.pixelColor(L::BoxLeft, middle), empty.pixelColor(L::BoxLeft + 10, middle));
    EXPECT_NE(empty.pixelColor(L::BoxLeft, middle), QColor(Qt::black));
}

class SingleLineDialogTest : public ::testing::Test {
protected:
    SingleLineDialogTest() { dialog.show(); }
    QComboBox* From() const { return dialog.findChild<QComboBox*>("CBFrom"); }
    QComboBox* To() const { return dialog.findChild<QComboBox*>("CBTo"); }
    TDirectionDlg dialog;
};

TEST_F(SingleLineDialogTest, ChangesGoStraightIntoTheLine) {
    TDirection line(9, 0, Red);
    dialog.SetLine(&line);
    EXPECT_EQ(From()->currentText(), "Sun");
    EXPECT_EQ(To()->currentText(), "Earth");
    Choose(To(), "Mars");
    EXPECT_EQ(line.To, 3);
    Choose(From(), "Mars");  // a line from a body to itself
    EXPECT_EQ(line.From, 3);
    EXPECT_EQ(line.To, 3);

    dialog.SetColorChooser([](TColor current, QWidget*) {
        EXPECT_EQ(current, Red);
        return std::optional<TColor>();  // cancelled
    });
    QTest::mouseClick(dialog.findChild<QWidget*>("ShpColor"), Qt::LeftButton);
    EXPECT_EQ(line.Color, Red);
    dialog.SetColorChooser([](TColor, QWidget*) { return std::optional<TColor>(Blue); });
    QTest::mouseClick(dialog.findChild<QWidget*>("ShpColor"), Qt::LeftButton);
    EXPECT_EQ(line.Color, Blue);
    EXPECT_EQ(dialog.findChild<QWidget*>("ShpColor")->grab().toImage().pixelColor(30, 10), QColor(Qt::blue));
}

TEST_F(SingleLineDialogTest, ABodyNumberOutsideTheListsLeavesThemAsTheyWere) {
    TDirection first(5, 6, Red);
    dialog.SetLine(&first);
    TDirection odd(12, 7, Green);  // from a damaged document
    dialog.SetLine(&odd);
    EXPECT_EQ(From()->currentText(), "Saturn");
    EXPECT_EQ(To()->currentText(), "Neptune");
    EXPECT_EQ(odd.From, 12);
    EXPECT_EQ(first.To, 6);
}

// The main window's step: whatever happens in the dialog, the engine's lines
// change only on "OK".
class TDrivenLinesDialog : public TDirectionsDlg {
public:
    bool Execute() override {
        show();
        User(*this);
        return result() == QDialog::Accepted;
    }
    std::function<void(TDirectionsDlg&)> User;
};

TEST(LinesButton, CancelKeepsTheEnginesLinesAndOkCopiesThemBack) {
    TSolarSystem engine;
    engine.DirectionList.Add(std::make_unique<TDirection>(9, 0, Red));
    engine.DirectionList.Add(std::make_unique<TDirection>(0, 3, Green));
    const TDirection* first = &engine.DirectionList[0];

    TDrivenLinesDialog dialog;
    TAnsweredLineDialog answered(dialog.LineDialog());
    answered.Answer = true;
    answered.User = [](TDirectionDlg& line) { Choose(line.findChild<QComboBox*>("CBFrom"), "Venus"); };
    dialog.SetLineEditor(&answered);
    bool ok = false;
    dialog.User = [&ok](TDirectionsDlg& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("BAdd"), Qt::LeftButton);     // Venus - Earth, grey
        QTest::mouseClick(d.findChild<QPushButton*>("BEdit"), Qt::LeftButton);    // row 0: Venus - Earth, red
        QTest::mouseClick(d.findChild<QPushButton*>("BRemove"), Qt::LeftButton);  // row 0 goes
        QTest::mouseClick(d.findChild<QPushButton*>(ok ? "BOK" : "BCancel"), Qt::LeftButton);
    };

    EXPECT_FALSE(EditUserLines(engine, dialog));
    ASSERT_EQ(engine.DirectionList.Count(), 2u);
    EXPECT_EQ(&engine.DirectionList[0], first);
    EXPECT_EQ(engine.DirectionList[0].From, 9);
    EXPECT_EQ(engine.DirectionList[0].Color, Red);
    EXPECT_EQ(engine.DirectionList[1].To, 3);

    ok = true;
    EXPECT_TRUE(EditUserLines(engine, dialog));
    ASSERT_EQ(engine.DirectionList.Count(), 2u);
    EXPECT_EQ(engine.DirectionList[0].From, 0);
    EXPECT_EQ(engine.DirectionList[0].Color, Green);
    EXPECT_EQ(engine.DirectionList[1].From, 2);
    EXPECT_EQ(engine.DirectionList[1].Color, 0x808080);
}

}  // namespace
}  // namespace kestrane
