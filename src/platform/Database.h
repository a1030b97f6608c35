#pragma once
// A small SQLite layer: one connection to one database file, statements whose
// values are always bound parameters (no SQL text is ever built from a value),
// text, integer and blob values, transactions and the reason of the last
// failure in plain words.
//
// Opening never creates a file unless asked to (OpenMode::Create): a missing
// database is an error the caller reports, not an empty file left behind.
// A file that is not a database (damaged, random bytes) is found at open time,
// not at the first query.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Database;

// One prepared statement. Bind its parameters (1-based, as SQLite numbers
// them), then step() through its rows or run() it to its end.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }

    Statement &bind(int index, const QString &text);
    Statement &bind(int index, qint64 value);
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bindBlob(int index, const QByteArray &bytes);
    Statement &bindNull(int index);

    // Moves to the next row: true while there is one. A failure ends the rows
    // and sets failed() and the database's error text.
    bool step();
    // Runs the statement to its end; false on a failure.
    bool run();
    bool failed() const { return m_failed; }

    // Values of the current row (0-based columns). A NULL reads as empty / 0.
    QString text(int column) const;
    qint64 integer(int column) const;
    QByteArray blob(int column) const;
    bool isNull(int column) const;
    int columnCount() const;

private:
    friend class Database;
    Statement(Database *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    void fail();

    Database *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_failed = false;
};

class Database {
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file at path. False with errorText() when it is missing
    // (except with Create), unreadable, locked or not a database, or when
    // SQLite itself is not installed.
    bool open(const QString &path, OpenMode mode = OpenMode::ReadWrite);
    // Opens a file that came from outside (a received jacket file) as SQLite
    // advises for untrusted databases: read-only, defensive mode, the schema's
    // functions and views not trusted, no extension loading, every text or
    // blob value capped at maxValueBytes, and a quick integrity check before
    // anything is read. False with errorText() when any of it fails.
    bool openUntrusted(const QString &path, int maxValueBytes);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // A statement for sql, whose values are "?" parameters. Invalid (and
    // errorText() set) when the SQL cannot be prepared.
    Statement prepare(const QString &sql);
    // Runs SQL text that holds no value from outside (schema scripts; several
    // statements allowed).
    bool execScript(const QString &sql);

    bool begin();
    bool commit();
    bool rollback();

    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    qint64 lastInsertRowId() const;

    // True when the table exists; its column names in table order.
    bool hasTable(const QString &table);
    QStringList columns(const QString &table);

    // The reason of the last failure ("" after a success of open).
    QString errorText() const { return m_error; }

    // Tests: every open fails as it does where SQLite is not installed.
    static void simulateMissingLibrary(bool missing);

private:
    friend class Statement;
    void setError(const QString &context);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QString m_error;
};

} // namespace platform
