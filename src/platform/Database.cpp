#include "Database.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <sqlite3.h>

namespace platform {

namespace {

// What the user reads for a failure of SQLite: the common causes in French
// words; SQLite's own English text only in brackets, for the causes that have
// no words of their own.
QString causeOf(int code, int systemError, const QString &detail)
{
    const auto withDetail = [&detail](const QString &cause) {
        return detail.isEmpty() ? cause : cause + QStringLiteral(" (") + detail + QLatin1Char(')');
    };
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
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_failed(other.m_failed)
{
    other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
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
    if (m_db)
        m_db->setError(QString());
}

Statement &Statement::bind(int index, const QString &text)
{
    if (!m_stmt)
        return *this;
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

Statement &Statement::bind(int index, qint64 value)
{
    if (m_stmt && sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        fail();
    return *this;
}

Statement &Statement::bindBlob(int index, const QByteArray &bytes)
{
    if (m_stmt && sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

Statement &Statement::bindNull(int index)
{
    if (m_stmt && sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        fail();
    return *this;
}

bool Statement::step()
{
    if (!m_stmt || m_failed)
        return false;
    const int rc = sqlite3_step(m_stmt);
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
    while (step()) {
    }
    return !m_failed;
}

QString Statement::text(int column) const
{
    if (!m_stmt)
        return {};
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 Statement::integer(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

QByteArray Statement::blob(int column) const
{
    if (!m_stmt)
        return {};
    const void *p = sqlite3_column_blob(m_stmt, column);
    return p ? QByteArray(static_cast<const char *>(p), sqlite3_column_bytes(m_stmt, column)) : QByteArray();
}

bool Statement::isNull(int column) const
{
    return !m_stmt || sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

// ---- Database -----------------------------------------------------------------------

Database::~Database()
{
    close();
}

void Database::setError(const QString &context)
{
    const QString reason = m_db ? causeOf(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db),
                                          QString::fromUtf8(sqlite3_errmsg(m_db)))
                                : QStringLiteral("base non ouverte");
    m_error = context.isEmpty() ? reason : context + QStringLiteral(" : ") + reason;
}

bool Database::open(const QString &path, OpenMode mode)
{
    close();
    m_path = path;
    m_error.clear();
    if (mode != OpenMode::Create && !QFileInfo(path).isFile()) {
        m_error = QStringLiteral("fichier introuvable");
        return false;
    }
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3 *db = nullptr;
    const QByteArray file = path.toUtf8();
    const int opened = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
    if (opened != SQLITE_OK) {
        m_error = db ? causeOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                               QString::fromUtf8(sqlite3_errmsg(db)))
                     : causeOf(opened, 0, QString());
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, 2000);
    sqlite3_extended_result_codes(m_db, 1);
    // SQLite reads the header lazily: read the schema now, so that a file that
    // is no database is refused here rather than at the first query.
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        setError(QString());
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    return true;
}

bool Database::openUntrusted(const QString &path, int maxValueBytes)
{
    if (!open(path, OpenMode::ReadOnly))
        return false;
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, std::max(1, maxValueBytes));
    sqlite3_limit(m_db, SQLITE_LIMIT_SQL_LENGTH, 100000);
    sqlite3_limit(m_db, SQLITE_LIMIT_COLUMN, 100);
    sqlite3_limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, 10);
    sqlite3_limit(m_db, SQLITE_LIMIT_COMPOUND_SELECT, 3);
    sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(m_db, SQLITE_LIMIT_TRIGGER_DEPTH, 1);
    // A damaged file is refused before a row of it is read.
    Statement check = prepare(QStringLiteral("PRAGMA quick_check(1)"));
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

void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

Statement Database::prepare(const QString &sql)
{
    if (!m_db) {
        m_error = QStringLiteral("base non ouverte");
        return {};
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        setError(QString());
        sqlite3_finalize(stmt);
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
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        m_error = causeOf(sqlite3_extended_errcode(m_db), sqlite3_system_errno(m_db),
                          message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Database::begin() { return execScript(QStringLiteral("BEGIN IMMEDIATE")); }
bool Database::commit() { return execScript(QStringLiteral("COMMIT")); }
bool Database::rollback() { return execScript(QStringLiteral("ROLLBACK")); }

int Database::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
qint64 Database::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

bool Database::hasTable(const QString &table)
{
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
    while (s.step())
        names << s.text(0);
    return names;
}

} // namespace platform
