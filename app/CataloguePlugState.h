#pragma once
// The rules of the catalogue in the running orrery, below its widgets: which
// table a document of each version opens and what is left when that table
// cannot be opened, and the states of "Show all objects" (the button, and
// the reads of the whole table it starts off the user-interface thread).
// The catalogue's plug makes one call here per event and does what the
// answer names.

#include <optional>
#include <string>

#include "app/Document.h"

namespace kestrane {

// A catalogue table named by a document, and the database the selection is
// left on when the table cannot be opened (no table name then).
struct TDocumentTable {
    std::string Database;
    std::string Table;
    std::string FallbackDatabase;
    friend bool operator==(const TDocumentTable&, const TDocumentTable&) = default;
};

// Database and table name of the selection after a document's table was opened or not.
struct TTableAfterOpening {
    std::string Database;
    std::string Table;
    friend bool operator==(const TTableAfterOpening&, const TTableAfterOpening&) = default;
};

class TCataloguePlugState {
public:
    // The table a document of `version` opens: versions 1.0 to 1.6 name one
    // (1.5 and 1.6 fall back on "MPC", 1.0 on no database); a current
    // document keeps the table of the settings (nullopt).
    static std::optional<TDocumentTable> DocumentTable(const TWindowBlock& window, TDocumentVersion version);
    // What the selection shows after trying `table`: the table itself, or,
    // when it could not be opened, the fallback database and no table name.
    // Silently: the scene is loaded all the same, without a catalogue.
    static TTableAfterOpening AfterOpening(const TDocumentTable& table, bool opened);

    // What a press of "Show all objects" asks of the plug.
    enum class TPress {
        ShowNone,      // up: no catalogue bodies in the scene
        WaitForTable,  // down without an open table: stays down and shows nothing
        Load,          // down: read the whole table; the first read running (busy cursor)
        LoadAgain,     // down while reads run: read again; only the last read counts
    };
    // The button pressed down or up (by the user or by a loaded document).
    TPress Press(bool down, bool tableOpen);

    // What the end of one read asks of the plug.
    enum class TReadEnd {
        Superseded,  // a later read still runs: nothing yet
        Discard,     // the last read, but the button is up: nothing to show
        Show,        // the last read succeeded with the button down: show its bodies
        Fail,        // the last read failed with the button down: released, report the error
    };
    // One read ended; every answer but Superseded ends the busy cursor.
    TReadEnd ReadEnded(bool succeeded);

    // The button is down (what a document keeps).
    bool Down() const { return down_; }
    // Reads are running (the busy cursor is on).
    bool Reading() const { return pendingReads_ > 0; }

private:
    bool down_ = false;
    int pendingReads_ = 0;
};

}  // namespace kestrane
