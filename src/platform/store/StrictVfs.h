#pragma once

namespace df {

// The file layer the settings store opens its database through: SQLite's own, except that a
// read of the database file that stops short inside the file is an error
// (SQLITE_IOERR_CORRUPTFS) rather than zeros. SQLite fills the missing end of a page with
// zeros, so a file cut short by one byte reads its last value as 0 and passes every check.
// Journals keep SQLite's handling: a torn last frame of a WAL is normal after a crash.
class StrictVfs {
  public:
    // The name to pass to sqlite3_open_v2; registered on first use. Null if SQLite has no
    // default file layer to build on.
    static const char* Name();
};

}  // namespace df
