#pragma once
// The rules behind the two dialogs of user-defined lines: the body entries of
// "Define a line", the text and the layout of a row of "User defined lines",
// and the list dialog's working copy of the lines with its current row and
// buttons. No widgets.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/Directions.h"

namespace kestrane {

// The entries of "From object:" and "To object:" and the body number each stands for.
struct TLineBodyEntry {
    const char* Text;
    std::int32_t Code;
};
inline constexpr std::array<TLineBodyEntry, 10> LineBodyEntries = {{
    {"Sun", 9},
    {"Mercury", 1},
    {"Venus", 2},
    {"Earth", 0},
    {"Mars", 3},
    {"Jupiter", 4},
    {"Saturn", 5},
    {"Uranus", 6},
    {"Neptune", 7},
    {"Pluto", 8},
}};

// The entry that stands for a body number; none outside 0..9.
std::optional<std::size_t> LineBodyEntry(std::int32_t code);

// "Sun" for 9, the planet's name for 0..8, empty for any other number.
std::string LineBodyName(std::int32_t code);

// "Earth - Mars": the row text of a line.
std::string LineText(const TDirection& line);

// A new line as "Add" offers it: from the Sun to the Earth, grey.
TDirection NewUserLine();

// Geometry of a row of the list, pixels from the cell's top-left corner.
struct TLineRowLayout {
    static constexpr int RowHeight = 25;
    static constexpr int TextLeft = 2;
    static constexpr int TextTop = 4;
    // The colour box, outline included; right and bottom exclusive.
    static constexpr int BoxLeft = 130;
    static constexpr int BoxTop = 4;
    static constexpr int BoxRight = 190;
    static constexpr int BoxBottom = 21;
};

// The list dialog's state: a working copy of lines and the grid's current
// row. The engine's lines change only when the owner copies Lines() back.
class TUserLinesEditor {
public:
    // Replaces the working lines with copies of `lines` (AssignList) and
    // makes the first row current.
    void SetLines(const TDirectionList& lines);
    const TDirectionList& Lines() const { return lines_; }

    // Rows of the grid: one per line, but at least one.
    int RowCount() const;
    // The grid's current row; rows past the lines (the empty row) are allowed.
    void SetCurrentRow(int row);
    int CurrentRow() const { return currentRow_; }
    // The line of the current row, if that row holds one.
    const TDirection* CurrentLine() const;

    bool CanEdit() const { return CurrentLine() != nullptr; }
    bool CanRemove() const { return CurrentLine() != nullptr; }
    bool CanClear() const { return lines_.Count() > 0; }

    // Appends a copy of `line`.
    void Append(const TDirection& line);
    // A new line with From, Color and To of the current row (visible), to be
    // edited apart from the list; none without a current line.
    std::optional<TDirection> CopyOfCurrent() const;
    // The current line takes From, To, Color and Visible of `edited`; nothing
    // without a current line.
    void ReplaceCurrent(const TDirection& edited);
    // Frees the current line; the current row stays, or moves up to the last line.
    void RemoveCurrent();
    // Frees every line.
    void Clear();

private:
    void KeepCurrentRowInGrid();

    TDirectionList lines_;
    int currentRow_ = 0;
};

}  // namespace kestrane
