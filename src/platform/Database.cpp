/*
 * Opens SQLite databases through a library loaded at the first open, and wraps its connections and
 * prepared statements. Database owns one connection, opened by open or, for files from elsewhere,
 * by openUntrusted, which adds limits and an integrity check. prepare hands out Statement objects
 * that bind, step and read columns. A failing bind or step marks the statement failed and stores
 * the connection's reason in its Database, which causeOf turns into French words.
 */
#include "Database.h"

#include "Modules.h"

#include <QFileInfo>
#include <QLibrary>

#include <algorithm>
#include <cerrno>

// SQLite is loaded at the first database opened, not linked: the program's
// start opens none and does not pay for loading it. The header gives the
// types, the constants and the functions' exact signatures.
#include <sqlite3.h>

namespace platform {

namespace {

// The SQLite functions this layer calls, typed as the header declares them
// (sqlite3_db_config is variadic, and stays so through its pointer).
struct Sqlite {
    // sqlite() keeps this table only when the library loads and every lookup of its chain
    // succeeds, so no member is null once a connection exists.
    decltype(&sqlite3_open_v2) open_v2 = nullptr;
    decltype(&sqlite3_close) close = nullptr;
    decltype(&sqlite3_close_v2) close_v2 = nullptr;
    decltype(&sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;
    decltype(&sqlite3_bind_text) bind_text = nullptr;
    decltype(&sqlite3_bind_int64) bind_int64 = nullptr;
    decltype(&sqlite3_bind_blob) bind_blob = nullptr;
    decltype(&sqlite3_bind_null) bind_null = nullptr;
    decltype(&sqlite3_column_text) column_text = nullptr;
    decltype(&sqlite3_column_bytes) column_bytes = nullptr;
    decltype(&sqlite3_column_int64) column_int64 = nullptr;
    decltype(&sqlite3_column_blob) column_blob = nullptr;
    decltype(&sqlite3_column_type) column_type = nullptr;
    decltype(&sqlite3_column_count) column_count = nullptr;
    decltype(&sqlite3_extended_errcode) extended_errcode = nullptr;
    decltype(&sqlite3_system_errno) system_errno = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_exec) exec = nullptr;
    decltype(&sqlite3_free) free = nullptr;
    decltype(&sqlite3_busy_timeout) busy_timeout = nullptr;
    decltype(&sqlite3_extended_result_codes) extended_result_codes = nullptr;
    decltype(&sqlite3_db_config) db_config = nullptr;
    decltype(&sqlite3_limit) limit = nullptr;
    decltype(&sqlite3_changes) changes = nullptr;
    decltype(&sqlite3_last_insert_rowid) last_insert_rowid = nullptr;
};

// SQLite loaded once, at the first database opened; nullptr when it is not
// installed or lacks one of the functions. Only open() meets nullptr: a
// connection or a statement exists only once SQLite is loaded, so the other
// calls use it as it is.
const Sqlite *sqlite()
{
    // The lambda runs once for the whole program, even when loading fails, so a missing library is
    // not sought again on later opens.
    static const Sqlite *const loaded = []() -> const Sqlite * {
        // Static so the library stays loaded and the pointers in s stay valid after the lambda
        // returns; version 0 makes QLibrary look for libsqlite3.so.0 on Unix.
        static QLibrary library(QStringLiteral("sqlite3"), 0);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        static Sqlite s;
        const bool complete = library.load() && resoudre(library, "sqlite3_open_v2", s.open_v2)
            && resoudre(library, "sqlite3_close", s.close) && resoudre(library, "sqlite3_close_v2", s.close_v2)
            && resoudre(library, "sqlite3_prepare_v2", s.prepare_v2) && resoudre(library, "sqlite3_step", s.step)
            && resoudre(library, "sqlite3_finalize", s.finalize)
            && resoudre(library, "sqlite3_bind_text", s.bind_text)
            && resoudre(library, "sqlite3_bind_int64", s.bind_int64)
            && resoudre(library, "sqlite3_bind_blob", s.bind_blob)
            && resoudre(library, "sqlite3_bind_null", s.bind_null)
            && resoudre(library, "sqlite3_column_text", s.column_text)
            && resoudre(library, "sqlite3_column_bytes", s.column_bytes)
            && resoudre(library, "sqlite3_column_int64", s.column_int64)
            && resoudre(library, "sqlite3_column_blob", s.column_blob)
            && resoudre(library, "sqlite3_column_type", s.column_type)
            && resoudre(library, "sqlite3_column_count", s.column_count)
            && resoudre(library, "sqlite3_extended_errcode", s.extended_errcode)
            && resoudre(library, "sqlite3_system_errno", s.system_errno)
            && resoudre(library, "sqlite3_errmsg", s.errmsg) && resoudre(library, "sqlite3_exec", s.exec)
            && resoudre(library, "sqlite3_free", s.free)
            && resoudre(library, "sqlite3_busy_timeout", s.busy_timeout)
            && resoudre(library, "sqlite3_extended_result_codes", s.extended_result_codes)
            && resoudre(library, "sqlite3_db_config", s.db_config) && resoudre(library, "sqlite3_limit", s.limit)
            && resoudre(library, "sqlite3_changes", s.changes)
            && resoudre(library, "sqlite3_last_insert_rowid", s.last_insert_rowid);
        return complete ? &s : nullptr;
    }();
    return loaded;
}

// Read by open() alone, so connections already open keep working when it is set.
bool g_sqliteSimulatedMissing = false;

// What the user reads for a failure of SQLite: the common causes in French
// words; SQLite's own English text only in brackets, for the causes that have
// no words of their own.
QString causeOf(int code, int systemError, const QString &detail)
{
    const auto withDetail = [&detail](const QString &cause) {
        return detail.isEmpty() ? cause : cause + QStringLiteral(" (") + detail + QLatin1Char(')');
    };
    // Extended codes keep the primary code in their low byte, so SQLITE_IOERR_READ falls to the
    // SQLITE_IOERR case.
    switch (code & 0xff) {
    case SQLITE_NOTADB: return QStringLiteral("ce n'est pas une base de données");
    case SQLITE_CORRUPT: return QStringLiteral("fichier endommagé");
    case SQLITE_FULL: return QStringLiteral("le disque est plein");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("accès refusé");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("fichier utilisé par un autre programme");
    case SQLITE_TOOBIG: return QStringLiteral("une valeur est trop grande");
    case SQLITE_NOMEM: return QStringLiteral("mémoire insuffisante");
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        // For these two codes the operating system's errno names the cause: ENOENT gives fichier
        // introuvable and ENOSPC gives le disque est plein. Any other value keeps SQLite's text in
        // brackets.
        switch (systemError) {
        case ENOENT:
        case ENOTDIR: return QStringLiteral("fichier introuvable");
        case EACCES:
        case EPERM:
        case EROFS: return QStringLiteral("accès refusé");
        case ENOSPC:
        case EDQUOT: return QStringLiteral("le disque est plein");
        default: break;
        }
        return withDetail(QStringLiteral("erreur de lecture ou d'écriture sur le disque"));
    default: break;
    }
    return withDetail(QStringLiteral("erreur de la base de données"));
}

} // namespace

// ---- Statement ----------------------------------------------------------------------

Statement::~Statement()
{
    // A non-null statement exists only after an open that loaded SQLite, so sqlite() is non-null
    // here.
    if (m_stmt)
        sqlite()->finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_failed(other.m_failed)
{
    // Ownership of the statement moves; the source keeps m_db but holds no statement, so its
    // destructor finalizes nothing.
    other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    // Without the self check, a self-move would finalize this object's own handle.
    if (this != &other) {
        if (m_stmt)
            sqlite()->finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_failed = other.m_failed;
        other.m_stmt = nullptr;
    }
    return *this;
}

void Statement::fail()
{
    m_failed = true;
    // The connection's current error goes to its Database without context; a statement without one
    // only sets its flag.
    if (m_db)
        m_db->setError(QString());
}

Statement &Statement::bind(int index, const QString &text)
{
    // A statement whose prepare failed ignores binds, and step on it returns false.
    if (!m_stmt)
        return *this;
    const QByteArray utf8 = text.toUtf8();
    // The byte length keeps text with embedded NULs whole; SQLITE_TRANSIENT makes SQLite copy the
    // bytes, so the local utf8 can go when this returns.
    if (sqlite()->bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

Statement &Statement::bind(int index, qint64 value)
{
    if (m_stmt && sqlite()->bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail();
    return *this;
}

Statement &Statement::bindBlob(int index, const QByteArray &bytes)
{
    if (m_stmt && sqlite()->bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

Statement &Statement::bindNull(int index)
{
    if (m_stmt && sqlite()->bind_null(m_stmt, index) != SQLITE_OK)
        fail();
    return *this;
}

// Returns true for each row, and false both at the end and on an error, which failed() tells
// apart.
bool Statement::step()
{
    // Once failed, the statement is not stepped again, so the first error stays recorded.
    if (!m_stmt || m_failed)
        return false;
    const int rc = sqlite()->step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

bool Statement::run()
{
    if (!m_stmt || m_failed)
        return false;
    // Rows are stepped through and dropped, which suits statements whose result is not read.
    while (step()) {
    }
    return !m_failed;
}

QString Statement::text(int column) const
{
    if (!m_stmt)
        return {};
    // column_bytes after column_text gives the UTF-8 length, so embedded NULs are kept; a NULL
    // value gives an empty string.
    const auto *p = reinterpret_cast<const char *>(sqlite()->column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite()->column_bytes(m_stmt, column)) : QString();
}

qint64 Statement::integer(int column) const
{
    return m_stmt ? sqlite()->column_int64(m_stmt, column) : 0;
}

QByteArray Statement::blob(int column) const
{
    if (!m_stmt)
        return {};
    const void *p = sqlite()->column_blob(m_stmt, column);
    // A NULL value and an empty blob both give an empty array.
    return p ? QByteArray(static_cast<const char *>(p), sqlite()->column_bytes(m_stmt, column)) : QByteArray();
}

bool Statement::isNull(int column) const
{
    // Without a statement every column reads as NULL.
    return !m_stmt || sqlite()->column_type(m_stmt, column) == SQLITE_NULL;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite()->column_count(m_stmt) : 0;
}

// ---- Database -----------------------------------------------------------------------

Database::~Database()
{
    close();
}

void Database::setError(const QString &context)
{
    const QString reason = m_db ? causeOf(sqlite()->extended_errcode(m_db), sqlite()->system_errno(m_db),
                                          QString::fromUtf8(sqlite()->errmsg(m_db)))
                                : QStringLiteral("base non ouverte");
    // With context "Lecture" and a corrupt file this gives "Lecture : fichier endommagé".
    m_error = context.isEmpty() ? reason : context + QStringLiteral(" : ") + reason;
}

bool Database::open(const QString &path, OpenMode mode)
{
    // Any connection already open is closed first; m_path keeps the path even when opening then
    // fails.
    close();
    m_path = path;
    m_error.clear();
    // Checked before SQLite is loaded, so a missing file is reported as such even when the library
    // is absent; Create lets SQLite make the file.
    if (mode != OpenMode::Create && !QFileInfo(path).isFile()) {
        // A folder of that name is there: the file is not missing.
        m_error = QFileInfo(path).isDir() ? QStringLiteral("c'est un dossier") : QStringLiteral("fichier introuvable");
        return false;
    }
    const Sqlite *s = g_sqliteSimulatedMissing ? nullptr : sqlite();
    if (!s) {
        m_error = QStringLiteral("la bibliothèque SQLite est introuvable");
        return false;
    }
    // Serialized mode: the connection may be used from several threads, with SQLite locking each
    // call.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    const int opened = s->open_v2(file.constData(), &db, flags, nullptr);
    if (opened != SQLITE_OK) {
        // open_v2 usually returns a handle even on failure, with the reason on it; sqlite3_close
        // accepts the null handle of the other case.
        m_error = db ? causeOf(s->extended_errcode(db), s->system_errno(db),
                               QString::fromUtf8(s->errmsg(db)))
                     : causeOf(opened, 0, QString());
        s->close(db);
        return false;
    }
    m_db = db;
    // A locked file is retried for up to 2000 ms before SQLITE_BUSY comes back.
    s->busy_timeout(m_db, 2000);
    s->extended_result_codes(m_db, 1);
    // SQLite reads the header lazily: read the schema now, so that a file that
    // is no database is refused here rather than at the first query.
    if (s->exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The reason is read from the connection, so it is taken before the close.
        setError(QString());
        s->close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

bool Database::openUntrusted(const QString &path, int maxValueBytes)
{
    if (!open(path, OpenMode::ReadOnly))
        return false;
    // These settings apply only here: defensive mode refuses SQL that could corrupt the file,
    // schema functions are not trusted, triggers and views are off, and no extension loads.
    sqlite()->db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite()->db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite()->db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite()->db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite()->db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // A maxValueBytes of 0 or less becomes 1.
    sqlite()->limit(m_db, SQLITE_LIMIT_LENGTH, std::max(1, maxValueBytes));
    sqlite()->limit(m_db, SQLITE_LIMIT_SQL_LENGTH, 100000);
    sqlite()->limit(m_db, SQLITE_LIMIT_COLUMN, 100);
    sqlite()->limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, 10);
    sqlite()->limit(m_db, SQLITE_LIMIT_COMPOUND_SELECT, 3);
    // No other database may be attached, and a trigger may not fire another.
    sqlite()->limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite()->limit(m_db, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
    // A damaged file is refused before a row of it is read.
    Statement check = prepare(QStringLiteral("PRAGMA quick_check(1)"));
    // When prepare or step failed, m_error already holds that reason. Only a finding replaces it,
    // and close leaves m_error as it is.
    if (!check.step() || check.text(0) != QLatin1String("ok")) {
        // The check's own findings (pages and cells) mean nothing to the
        // user: the file is damaged.
        if (check.isValid() && !check.failed())
            m_error = causeOf(SQLITE_CORRUPT, 0, QString());
        close();
        return false;
    }
    return true;
}

void Database::simulateMissingLibrary(bool missing) { g_sqliteSimulatedMissing = missing; }

void Database::close()
{
    if (m_db) {
        // close_v2 lets the connection go once statements still alive are finalized, rather than
        // failing while they exist.
        sqlite()->close_v2(m_db);
        m_db = nullptr;
    }
}

Statement Database::prepare(const QString &sql)
{
    if (!m_db) {
        m_error = QStringLiteral("base non ouverte");
        // An empty Statement: its binds and steps do nothing, and reads give empty values.
        return {};
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite()->prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        setError(QString());
        // stmt may be null here, which finalize accepts.
        sqlite()->finalize(stmt);
        return {};
    }
    return Statement(this, stmt);
}

bool Database::execScript(const QString &sql)
{
    if (!m_db) {
        m_error = QStringLiteral("base non ouverte");
        return false;
    }
    char *message = nullptr;
    // Every statement of the script runs in order, stopping at the first error. The message SQLite
    // allocates is preferred and then freed, and free accepts null.
    if (sqlite()->exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        m_error = causeOf(sqlite()->extended_errcode(m_db), sqlite()->system_errno(m_db),
                          message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite()->errmsg(m_db)));
        sqlite()->free(message);
        return false;
    }
    return true;
}

// IMMEDIATE takes the write lock at once, so a busy file fails here rather than at a later write.
bool Database::begin() { return execScript(QStringLiteral("BEGIN IMMEDIATE")); }
bool Database::commit() { return execScript(QStringLiteral("COMMIT")); }
bool Database::rollback() { return execScript(QStringLiteral("ROLLBACK")); }

// Rows changed by the most recent INSERT, UPDATE or DELETE; 0 without a connection.
int Database::changes() const { return m_db ? sqlite()->changes(m_db) : 0; }
qint64 Database::lastInsertRowId() const { return m_db ? sqlite()->last_insert_rowid(m_db) : 0; }

bool Database::hasTable(const QString &table)
{
    // The name is compared without regard to case; a failed prepare and a missing table both give
    // false.
    Statement s = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    s.bind(1, table);
    return s.step();
}

QStringList Database::columns(const QString &table)
{
    QStringList names;
    // table_info takes the table's name as an argument, so it stays bound.
    Statement s = prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    s.bind(1, table);
    // An unknown table, or a failed prepare, gives an empty list.
    while (s.step())
        names << s.text(0);
    return names;
}

} // namespace platform
