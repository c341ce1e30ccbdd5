/*
 * Maps body numbers to list entries and names, and keeps a private list of lines with a current
 * row for a grid to show. An empty list still counts as one row, so the current row may hold no
 * line; replacing and removing check CurrentLine first and then do nothing. Whatever shrinks the
 * list clamps the row afterwards.
 */
#include "windows/UserLines.h"

#include <algorithm>

#include "ephemeris/Elements.h"

namespace kestrane {

namespace {

constexpr TColor Grey = 0x808080;  // RGB 128, 128, 128

}  // namespace

std::optional<std::size_t> LineBodyEntry(std::int32_t code) {
    // Position and number differ: code 0, the Earth, is found at index 3, and code 9, the Sun, at
    // index 0.
    for (std::size_t i = 0; i < LineBodyEntries.size(); ++i)
        if (LineBodyEntries[i].Code == code) return i;
    return std::nullopt;
}

std::string LineBodyName(std::int32_t code) {
    if (code == SunBodyNumber) return "Sun";
    return std::string(PlanetName(code));
}

std::string LineText(const TDirection& line) {
    return LineBodyName(line.From) + " - " + LineBodyName(line.To);
}

TDirection NewUserLine() {
    return TDirection(SunBodyNumber, 0, Grey);
}

void TUserLinesEditor::SetLines(const TDirectionList& lines) {
    lines_.AssignList(lines);
    currentRow_ = 0;
}

int TUserLinesEditor::RowCount() const {
    return std::max(1, static_cast<int>(lines_.Count()));
}

void TUserLinesEditor::SetCurrentRow(int row) {
    currentRow_ = row;
    KeepCurrentRowInGrid();
}

const TDirection* TUserLinesEditor::CurrentLine() const {
    if (currentRow_ < 0 || static_cast<std::size_t>(currentRow_) >= lines_.Count()) return nullptr;
    return &lines_[static_cast<std::size_t>(currentRow_)];
}

void TUserLinesEditor::Append(const TDirection& line) {
    // The constructor gets only the ends and the colour, so Visible is carried over separately.
    auto copy = std::make_unique<TDirection>(line.From, line.To, line.Color);
    copy->Visible = line.Visible;
    lines_.Add(std::move(copy));
}

std::optional<TDirection> TUserLinesEditor::CopyOfCurrent() const {
    const TDirection* line = CurrentLine();
    if (!line) return std::nullopt;
    return TDirection(line->From, line->To, line->Color);
}

void TUserLinesEditor::ReplaceCurrent(const TDirection& edited) {
    if (!CurrentLine()) return;
    lines_[static_cast<std::size_t>(currentRow_)].Assign(edited);
}

void TUserLinesEditor::RemoveCurrent() {
    if (!CurrentLine()) return;
    lines_.Delete(static_cast<std::size_t>(currentRow_));
    KeepCurrentRowInGrid();
}

void TUserLinesEditor::Clear() {
    lines_.Clear();
    KeepCurrentRowInGrid();
}

void TUserLinesEditor::KeepCurrentRowInGrid() {
    // RowCount is at least 1, so the upper bound never drops below 0, as std::clamp requires. With
    // row 2 of three lines current, a removal leaves two rows and the row becomes 1.
    currentRow_ = std::clamp(currentRow_, 0, RowCount() - 1);
}

}  // namespace kestrane
