#include "discinfo/uFREEDB.h"

#include "discinfo/DiscIdentifier.h"
#include "discinfo/cASPI.h"
#include "discinfo/cMCI.h"
#include "discinfo/cSPTI.h"
#include "discinfo/mMisc.h"
#include "discinfo/mQueryFS.h"
#include "platform/AppInfo.h"
#include "platform/HttpClient.h"
#include "platform/OpticalDrives.h"
#include "platform/SecretStore.h"
#include "platform/TextFile.h"
#include "platform/ProcessState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace discinfo {

const QString uFREEDB::kDefaultServer = QStringLiteral("gnudb.gnudb.org");

namespace {

// Persisted keys, in the order they are read and written.
const QString kAppTitle = QStringLiteral("AppTitle");
const QString kAppVer = QStringLiteral("AppVer");
const QString kIfc = QStringLiteral("CDDBIfc");
const QString kMode = QStringLiteral("CDDBMode");
const QString kServer = QStringLiteral("CDDBServer");
const QString kEmail = QStringLiteral("UserEmail");
const QString kFilePath = QStringLiteral("CDDBFilePath");

} // namespace

uFREEDB::Shared &uFREEDB::shared()
{
    static Shared values;
    // A fresh start has the defaults. Registered at the first use: before it
    // the values are the defaults anyway.
    [[maybe_unused]] static const bool reset = platform::registerStateReset([] { values = Shared{}; });
    return values;
}

QString uFREEDB::defaultAppVersion()
{
    // Major, minor and revision in decimal; missing parts are 0. The build's
    // version stands in when the application sets none.
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(AMBRELO_VERSION);
    const QStringList parts = version.split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 3; ++i)
        numbers << QString::number(parts.value(i).toInt());
    return numbers.join(QLatin1Char('.'));
}

uFREEDB::uFREEDB(QObject *parent)
    : QObject(parent), m_appName(platform::AppInfo::Title()), m_appVersion(defaultAppVersion())
{
}

QString uFREEDB::GetAlbumGenre() const
{
    return m_entry.AlbumGenre.isEmpty() ? m_albumCategory : m_entry.AlbumGenre;
}

QString uFREEDB::GetTrackName(qint16 track) const
{
    return track >= 1 && track <= m_entry.TrackNames.size() ? m_entry.TrackNames[track - 1] : QString();
}

qint16 uFREEDB::GetTrackTime(qint16 track) const
{
    if (track < 1 || track > m_trackTimes.size())
        return 0;
    return qint16(qBound(-32768, m_trackTimes[track - 1], 32767));
}

QString uFREEDB::GetTrackNotes(qint16 track) const
{
    return track >= 1 && track <= m_entry.TrackNotes.size() ? m_entry.TrackNotes[track - 1] : QString();
}

QString uFREEDB::CalMediaID(const QString &toc) const { return discinfo::CalMediaID(toc); }
qint32 uFREEDB::CalAlbumlength(const QString &toc) const { return discinfo::CalAlbumlength(toc); }
QString uFREEDB::CalTracklength(const QString &toc) const { return discinfo::CalTracklength(toc); }

void uFREEDB::setAppName(const QString &value)
{
    m_appName = value;
    m_changed = true;
}

void uFREEDB::setAppVersion(const QString &value)
{
    m_appVersion = value;
    m_changed = true;
}

void uFREEDB::setCDDBServer(const QString &value)
{
    if (!value.contains(QLatin1Char('.')))
        return;
    m_server = value;
    m_changed = true;
}

void uFREEDB::setCDDBInterface(qint32 value)
{
    shared().readerInterface = value;
    m_changed = true;
}

void uFREEDB::setCDDBMode(qint32 value)
{
    m_mode = value;
    m_changed = true;
}

void uFREEDB::setCDDBLanguage(qint32 value)
{
    shared().language = value;
    m_changed = true;
}

void uFREEDB::setEmailAddress(const QString &value)
{
    static const QRegularExpression pattern(QStringLiteral("^.*@[A-Za-z0-9,].*\\..*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    if (!pattern.match(value).hasMatch())
        return;
    m_email = value.trimmed();
    m_changed = true;
}

void uFREEDB::setCDDBFilePath(const QString &value)
{
    m_filePath = value;
    m_changed = true;
}

QString uFREEDB::SecondsToTimeString(qint16 seconds) const { return discinfo::SecondsToTimeString(seconds); }

QString uFREEDB::GetCdRoms() const
{
    QString text;
    for (const platform::optical::Drive &drive : platform::optical::drives())
        text += drive.letter.left(1).toLower() + QLatin1Char('|');
    return text;
}

QString uFREEDB::GetMediaInfo(const QString &drive)
{
    const QString trimmed = drive.trimmed();
    shared().mediaDrive = trimmed.left(1) + QLatin1Char(':');
    // The serial number came from the volume of a data disc (CDFS); an audio
    // disc here has no such volume.
    return {};
}

QString uFREEDB::GetMediaTOC(const QString &drive)
{
    GetMediaInfo(drive);
    const QString mediaDrive = shared().mediaDrive;
    m_mediaDevice = platform::optical::deviceForDrive(mediaDrive);
    m_mediaOpenError = 0;
    // A device that refuses to open is a cause the user can act on (the
    // group of the device), unlike an empty drive, so the first refusal is
    // kept; a missing medium is only an empty drive.
    const auto noteOpenError = [this](int error) {
        if (m_mediaOpenError == 0 && error != 0 && error != ENOMEDIUM)
            m_mediaOpenError = error;
    };
    const qint32 chosen = CDDBInterface();
    if (chosen == 0 || chosen == 1) {
        cSPTI reader;
        if (reader.InitMediaToc(mediaDrive)) {
            m_mediaOpenError = 0;
            m_cdText = reader.GetTEXT();
            return reader.GetTOC();
        }
        noteOpenError(reader.OpenError());
    }
    if (chosen == 0 || chosen == 2) {
        cASPI reader;
        if (reader.InitMediaToc(mediaDrive)) {
            m_mediaOpenError = 0;
            m_cdText = reader.GetTEXT();
            return reader.GetTOC();
        }
        noteOpenError(reader.OpenError());
    }
    if (chosen == 0 || chosen == 3) {
        cMCI reader;
        if (reader.InitMediaToc(mediaDrive)) {
            m_mediaOpenError = 0;
            m_cdText.clear();
            return reader.GetTOC();
        }
        noteOpenError(reader.OpenError());
    }
    return {};
}

qint32 uFREEDB::ReviseMediaEntry(const QString &toc) const
{
    // The second stage (re-parsing an edited entry) needs an entry text this
    // operation never receives, so only the checks remain.
    if (toc.trimmed() != m_mediaToc || !m_allowSubmission || m_entry.LookupResult == 0)
        return 0;
    return m_entry.LookupResult;
}

QString uFREEDB::ErrDesc(qint32 errorNumber) const { return GetErrorText(errorNumber, CDDBLanguage()); }

void uFREEDB::clearEntry()
{
    // The disc identifier, TOC string and query arguments of the previous
    // lookup stay until a new TOC string replaces them.
    m_entry = CddbEntryFields();
    m_albumCategory.clear();
    m_albumLength = 0;
    m_albumTracks = 0;
    m_trackTimes.clear();
}

void uFREEDB::setNetworkTimes(int lookupBudgetMs, int connectTimeoutMs, int pollIntervalMs)
{
    m_lookupBudgetMs = lookupBudgetMs;
    m_connectTimeoutMs = connectTimeoutMs;
    m_pollIntervalMs = pollIntervalMs;
}

void uFREEDB::ReadProperties(const platform::PropertyBag &bag)
{
    // Values read back are taken as they are, without the write rules.
    m_appName = bag.readText(kAppTitle, platform::AppInfo::Title());
    m_appVersion = bag.readText(kAppVer, defaultAppVersion());
    shared().readerInterface = qint32(bag.readInteger(kIfc, 0));
    m_mode = qint32(bag.readInteger(kMode, 0));
    m_server = bag.readText(kServer, kDefaultServer);
    m_email = bag.readText(kEmail);
    m_filePath = bag.readText(kFilePath);
}

void uFREEDB::WriteProperties(platform::PropertyBag &bag) const
{
    // The number written never equals its default text, so the interface and
    // the mode are always stored, as numbers.
    bag.WriteProperty(kAppTitle, m_appName, platform::AppInfo::Title());
    bag.WriteProperty(kAppVer, m_appVersion, defaultAppVersion());
    bag.WriteProperty(kIfc, CDDBInterface(), QStringLiteral("AUTO"));
    bag.WriteProperty(kMode, m_mode, QStringLiteral("TEST"));
    bag.WriteProperty(kServer, m_server, kDefaultServer);
    bag.WriteProperty(kEmail, m_email, QString());
    bag.WriteProperty(kFilePath, m_filePath, QString());
}

namespace {

constexpr qint32 kBadReply = 8886;
constexpr qint32 kBadValue = 8887;
// libcurl's CURLE_PARTIAL_FILE (the body ended before the length the server
// announced) and CURLE_RECV_ERROR (the connection reset, a broken chunk): the
// server started a reply and broke it off.
constexpr int kCurlPartialFile = 18;
constexpr int kCurlRecvError = 56;

// Causes, in French and short enough to follow "La recherche CDDB a échoué : "
// on the album dialog's status line.
const QString kUnreadableText = QStringLiteral("réponse illisible");
const QString kIncompleteText = QStringLiteral("réponse incomplète");
const QString kBadReplyText = QStringLiteral("réponse CDDB incorrecte");

// The cause of a CDDB status that ends the lookup: an error the server
// reports (4xx, 5xx) or a status the command never answers with.
QString cddbStatusCause(int code)
{
    switch (code) {
    case 403:
        return QStringLiteral("fiche CDDB endommagée");
    case 409:
    case 431:
        return QStringLiteral("identification refusée (%1)").arg(code);
    case 432:
        return QStringLiteral("accès CDDB refusé (%1)").arg(code);
    case 433:
    case 434:
        return QStringLiteral("serveur CDDB saturé (%1)").arg(code);
    case 500:
    case 501:
        return QStringLiteral("commande refusée (%1)").arg(code);
    default:
        break;
    }
    if (code >= 400 && code < 600)
        return QStringLiteral("erreur du serveur CDDB");
    return QStringLiteral("code CDDB inattendu (%1)").arg(code);
}

// The status code of a reply: its first three characters as a number.
int replyCode(const QString &reply)
{
    const QString head = reply.left(3);
    bool ok = head.size() == 3;
    for (QChar c : head)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return ok ? head.toInt() : -1;
}

QString firstLine(const QString &reply)
{
    QString line = reply.left(reply.indexOf(QLatin1Char('\n'))); // all of it when one line
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

// A reply line split at LF, without its CR: lines end with CR LF or LF alike.
QStringView sansCr(QStringView line) { return line.endsWith(u'\r') ? line.chopped(1) : line; }

QStringList replyLines(const QString &reply)
{
    QStringList lines = reply.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line.truncate(sansCr(line).size());
    return lines;
}

// A multi-line reply (a match list, an entry) is whole only with its
// terminating "." line.
bool endsWithTerminator(const QString &reply)
{
    for (QStringView line : QStringView(reply).tokenize(u'\n'))
        if (sansCr(line) == u'.')
            return true;
    return false;
}

bool validCategory(const QString &category)
{
    if (category.isEmpty())
        return false;
    for (QChar c : category)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    return true;
}

bool validDiscId(const QString &id)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-fA-F]{8}$"));
    return form.match(id).hasMatch();
}

// A greeting field as the protocol wants it, percent-encoded after the
// program's own replacements so that no character changes the request.
QString greetingField(const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

} // namespace

qint32 uFREEDB::LookupMediaByToc(const QString &toc)
{
    clearEntry();
    m_mediaToc = toc.trimmed();
    if (m_mediaToc.isEmpty() || !m_mediaToc.contains(QLatin1Char(' ')))
        return 0;
    // A TOC as a drive gives it is read once; any other goes through the
    // general rules, which give the same for it.
    const std::vector<qint32> plain = discinfo::PlainTocFrames(m_mediaToc);
    QList<qint64> frames;
    QString id, offsets;
    bool overflow = false;
    if (!plain.empty()) {
        frames.reserve(qsizetype(plain.size()));
        for (qint32 frame : plain)
            frames << frame;
        id = discinfo::MediaIdOfFrames(plain, &overflow);
        if (id.isEmpty() || overflow)
            return 0;
        for (size_t i = 1; i < plain.size(); ++i)
            m_trackTimes << (plain[i] - plain[i - 1]) / 75;
        offsets = m_mediaToc.left(m_mediaToc.lastIndexOf(QLatin1Char(' '))).replace(QLatin1Char(' '), QLatin1Char('+'));
    } else {
        const QStringList pieces = m_mediaToc.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &piece : pieces) {
            bool ok = false;
            frames << piece.toLongLong(&ok);
            if (!ok || frames.last() < 0)
                return 0;
        }
        if (frames.size() - 1 > 32767)
            return 0;
        id = discinfo::CalMediaID(m_mediaToc, &overflow);
        if (id.isEmpty() || overflow)
            return 0;
        for (const QString &seconds : discinfo::CalTracklength(m_mediaToc).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            m_trackTimes << qint32(std::clamp<qint64>(seconds.toLongLong(), INT32_MIN, INT32_MAX));
        offsets = QStringList(pieces.mid(0, pieces.size() - 1)).join(QLatin1Char('+'));
    }
    const qint64 n = frames.size() - 1;
    m_albumTracks = qint16(n);
    m_albumLength = qint16(std::clamp<qint64>(frames[n] / 75, -32768, 32767));
    m_mediaId = id;

    QString args = m_mediaId + QLatin1Char('+') + QString::number(n);
    if (n > 0)
        args += QLatin1Char('+') + offsets;
    args += QLatin1Char('+') + QString::number(frames[n] / 75);
    m_queryArgs = args;

    if (m_queryLocalDatabase) {
        QueryLocalDb();
    } else {
        const Exchange exchange(*this);
        QueryServer();
    }
    return m_entry.LookupResult;
}

void uFREEDB::QueryLocalDb()
{
    m_entry.LookupResult = 0;
    const QString root = m_filePath;
    if (root.isEmpty() || !QFileInfo::exists(root)) {
        Q_EMIT ProtocolError(8885, QStringLiteral("Le répertoire de la base de donnée locale n'existe pas!"));
        return;
    }
    static const char *const categories[] = {"blues", "country", "classical", "data", "folk", "jazz",
                                             "misc",  "newage",  "reggae",    "rock", "soundtrack"};
    const QString endKey = QStringLiteral("PLAYORDER=");
    int count = 0;
    QString matches;
    for (const char *name : categories) {
        const QString category = QString::fromLatin1(name);
        const QString file = mQueryFS::TrouverFichierEntree(root, category, m_mediaId);
        if (file.isEmpty())
            continue;
        const QString line = mQueryFS::LireTitreEntree(root, category, file, m_mediaId, endKey);
        if (line.isEmpty())
            continue;
        ++count;
        matches += line + QStringLiteral("\r\n");
    }
    QString reply;
    if (count == 0)
        reply = QStringLiteral("202 No match for disc ID ") + m_mediaId + QLatin1Char('.');
    else if (count == 1)
        reply = QStringLiteral("200 ") + matches;
    else
        reply = QStringLiteral("210 Found exact matches, list follows (until terminating `.')\r\n") + matches
                + QLatin1Char('.');
    ParseQueryReply(reply);
    if (m_entry.LookupResult == 0)
        return;
    const qint32 result = m_entry.LookupResult;
    const QString file = mQueryFS::TrouverFichierEntree(root, m_albumCategory, m_mediaId);
    const QString entry = mQueryFS::LireEntreeLocale(root, m_albumCategory, file, m_mediaId, endKey);
    ParseEntry(QStringLiteral("210 ") + m_albumCategory + QLatin1Char(' ') + m_mediaId
                   + QStringLiteral(" CD database entry follows (until terminating `.')\r\n") + entry,
               m_entry);
    m_entry.LookupResult = result;
}

QString uFREEDB::greeting(bool *ok) const
{
    if (!m_greeting || m_greeting->email != m_email || m_greeting->appName != m_appName
        || m_greeting->appVersion != m_appVersion) {
        Greeting made{m_email, m_appName, m_appVersion, {}, false};
        if (m_email.indexOf(QLatin1Char('@')) >= 0) {
            const QStringList parts = m_email.split(QLatin1Char('@'));
            QString name = m_appName.trimmed().replace(QLatin1Char(' '), QLatin1Char('_'));
            for (const QChar accented : {QChar(0xE9), QChar(0xE8)})
                name.replace(accented, QLatin1Char('e'), Qt::CaseInsensitive);
            const QString version = m_appVersion.trimmed().replace(QLatin1Char(' '), QLatin1Char('_'));
            made.text = QStringLiteral("&hello=") + greetingField(parts.value(0)) + QLatin1Char('+')
                        + greetingField(parts.value(1)) + QLatin1Char('+') + greetingField(name) + QLatin1Char('+')
                        + greetingField(version);
            made.ok = true;
        }
        m_greeting = std::move(made);
    }
    *ok = m_greeting->ok;
    return m_greeting->text;
}

void uFREEDB::QueryServer()
{
    m_entry.LookupResult = 0;
    if (m_email.isEmpty()) {
        Q_EMIT ProtocolError(kNoEmailAddress, QStringLiteral("E-Mail-Adresse absente ou incorrecte"));
        return;
    }
    bool ok = false;
    const QString hello = greeting(&ok);
    if (!ok)
        return;
    const QString base = QStringLiteral("http://") + m_server + QStringLiteral("/~cddb/cddb.cgi/?cmd=");
    const QString level = QStringLiteral("&proto=5");

    const std::optional<QString> queryReply =
        HttpGet(base + QStringLiteral("cddb+query+") + m_queryArgs + hello + level);
    if (!queryReply)
        return;
    ParseQueryReply(*queryReply);
    if (m_entry.LookupResult == 0)
        return;

    const qint32 result = m_entry.LookupResult;
    const std::optional<QString> read =
        HttpGet(base + QStringLiteral("cddb+read+") + m_albumCategory + QLatin1Char('+') + m_mediaId + hello + level);
    m_entry.LookupResult = 0;
    if (!read)
        return;
    const QString &readReply = *read;
    const int code = replyCode(readReply);
    // A body without a status line (an error page, nothing at all) is no
    // CDDB reply, whatever it holds.
    if (code < 0) {
        Q_EMIT ProtocolError(kUnreadableReply, kUnreadableText);
        return;
    }
    if (code == 210 && !endsWithTerminator(readReply)) {
        Q_EMIT ProtocolError(kIncompleteReply, kIncompleteText);
        return;
    }
    if (code != 210) {
        // 401 "No such CD entry" is a quiet no match; any other answer is a
        // failure worth reporting.
        const bool noEntry = code == 401 && readReply.contains(QLatin1String(" No such CD entry"), Qt::CaseInsensitive);
        if (!noEntry)
            Q_EMIT ProtocolError(code, cddbStatusCause(code));
    }
    ParseEntry(readReply, m_entry);
    if (code == 210)
        m_entry.LookupResult = result;
}

platform::HttpRequest uFREEDB::request(const QString &url) const
{
    platform::HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = m_connectTimeoutMs;
    request.deadlineMs = m_lookupBudgetMs - m_budgetUsedMs;
    request.pollIntervalMs = m_pollIntervalMs;
    request.poll = m_keepPainted;
    if (m_proxy.complete()) {
        request.proxyUser = m_proxy.user;
        request.proxyPassword = m_proxy.password;
    }
    return request;
}

uFREEDB::Exchange::Exchange(uFREEDB &client) : m_client(client)
{
    m_client.m_budgetUsedMs = 0;
    // Once per exchange: the password may come from the keyring, which is
    // not asked again for the read that follows the query.
    m_client.m_proxy = platform::ProxyCredentials::load();
}

uFREEDB::Exchange::~Exchange() { m_client.m_proxy = {}; }

std::optional<QString> uFREEDB::HttpGet(const QString &url)
{
    platform::HttpRequest request = this->request(url);
    static const QList<QPair<QByteArray, QByteArray>> headers = {
        {"User-Agent", "uFreedb"}, {"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    request.headers = headers;
    QElapsedTimer timer;
    timer.start();
    const platform::HttpResponse response = platform::HttpClient::perform(request);
    m_budgetUsedMs += timer.elapsed();

    if (!response.completed()) {
        // A reply broken off: the server did answer, only not all of it, so
        // this is no time-out or refusal for the user to look into.
        if (response.curlCode == kCurlPartialFile || response.curlCode == kCurlRecvError)
            Q_EMIT ProtocolError(kIncompleteReply, kIncompleteText);
        else
            Q_EMIT ProtocolError(response.curlCode, response.errorText);
        return std::nullopt;
    }
    if (response.status >= 400) {
        Q_EMIT ProtocolError(qint32(response.status), platform::HttpClient::statusCause(response.status));
        return std::nullopt;
    }
    return DecodeCddbText(response.body);
}

void uFREEDB::ParseQueryReply(const QString &reply)
{
    const int code = replyCode(reply);
    const auto bad = [this] {
        m_entry.LookupResult = 0;
        Q_EMIT ProtocolError(kBadReply, kBadReplyText);
    };
    if (code == 200) {
        const QString line = firstLine(reply);
        const QString afterCode = line.mid(4);
        const QString category = afterCode.left(afterCode.indexOf(QLatin1Char(' ')));
        if (!validCategory(category))
            return bad();
        m_entry.LookupResult = 2;
        m_albumCategory = category;
    } else if (code == 202) {
        m_entry.LookupResult = 0;
    } else if (code == 210 || code == 211) {
        // A list cut short would offer a choice among the matches that
        // happened to arrive.
        if (!endsWithTerminator(reply)) {
            m_entry.LookupResult = 0;
            Q_EMIT ProtocolError(kIncompleteReply, kIncompleteText);
            return;
        }
        m_entry.LookupResult = 1;
        const qint16 k = m_useFirstMatch ? qint16(1) : ChooseInexactMatch(reply);
        if (k <= 0) {
            m_entry.LookupResult = 0;
            return;
        }
        const QStringList lines = replyLines(reply);
        const QString line = k < lines.size() ? lines[k] : QString();
        const QString category = line.section(QLatin1Char(' '), 0, 0);
        const QString id = line.section(QLatin1Char(' '), 1, 1);
        if (!validCategory(category) || !validDiscId(id))
            return bad();
        m_albumCategory = category;
        m_mediaId = id.toLower();
    } else if (code >= 0) {
        // An error the server reports, or a status no query answers with.
        m_entry.LookupResult = 0;
        Q_EMIT ProtocolError(code, cddbStatusCause(code));
    } else {
        // No status line: not a CDDB server talking (a portal's page, an
        // empty body).
        m_entry.LookupResult = 0;
        Q_EMIT ProtocolError(kUnreadableReply, kUnreadableText);
    }
}

qint16 uFREEDB::GetServerSites()
{
    m_serverSites.clear();
    if (m_email.isEmpty()) {
        Q_EMIT ProtocolError(kNoEmailAddress, QStringLiteral("E-Mail-Adresse absente ou incorrecte"));
        return 0;
    }
    bool ok = false;
    const QString hello = greeting(&ok);
    if (!ok)
        return 0;
    const Exchange exchange(*this);
    const QString reply =
        HttpGet(QStringLiteral("http://") + m_server + QStringLiteral("/~cddb/cddb.cgi/?cmd=sites+") + hello + QStringLiteral("&proto=5"))
            .value_or(QString());
    if (replyCode(reply) != 210)
        return 0;
    const QStringList lines = replyLines(reply);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i] == QLatin1String("."))
            break;
        if (lines[i].contains(QLatin1String("http")))
            m_serverSites << lines[i];
    }
    return qint16(qMin<qsizetype>(m_serverSites.size(), 32767));
}

QString uFREEDB::GetServer(qint16 index)
{
    if (index >= 1 && index <= m_serverSites.size())
        return m_serverSites[index - 1];
    // Host, latitude and longitude, then the description, as the dialog shows them.
    QStringList rows;
    for (const QString &line : m_serverSites) {
        QStringList pieces = line.split(QLatin1Char(' '));
        if (pieces.size() > 15)
            pieces = pieces.mid(0, 14) << QStringList(pieces.mid(14)).join(QLatin1Char(' '));
        QString row = pieces.value(0) + QLatin1Char('\t') + pieces.value(4) + QLatin1Char('\t') + pieces.value(5)
                      + QLatin1Char('\t');
        for (qsizetype i = 6; i < pieces.size(); ++i)
            row += QLatin1Char(' ') + pieces[i];
        rows << row;
    }
    const qint16 k = m_serverChooser ? m_serverChooser(rows) : qint16(1);
    if (k < 1 || k > m_serverSites.size())
        return {};
    return m_serverSites[k - 1].section(QLatin1Char(' '), 0, 0);
}

bool uFREEDB::SubmitEntry(const QString &category, const QString &entry)
{
    // A control character would end a header line and start one of its own.
    for (const QString &value : {category, m_email})
        for (QChar c : value)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                Q_EMIT ProtocolError(kBadValue, QStringLiteral("Valeur refusée : caractère de contrôle"));
                return false;
            }
    // The entry travels as Windows-1252: letters it cannot hold would reach
    // the database as '?', so the entry is refused and they are named.
    const QStringList lettres = platform::Cp1252::unencodable(entry);
    if (!lettres.isEmpty()) {
        Q_EMIT ProtocolError(kBadValue, QStringLiteral("Valeur refusée : lettres que l'envoi ne peut pas contenir : ")
                                            + lettres.join(QLatin1Char(' ')));
        return false;
    }
    const QByteArray body = platform::Cp1252::encode(entry);
    const Exchange exchange(*this);
    platform::HttpRequest request = this->request(QStringLiteral("http://") + m_server + QStringLiteral("/~cddb/submit.cgi"));
    request.method = "POST";
    request.http10 = true;
    request.body = body;
    request.headers = {{"Category", category.toUtf8()},
                       {"Discid", m_mediaId.toUtf8()},
                       {"User-Email", m_email.toUtf8()},
                       {"Submit-Mode", m_mode == 0 ? QByteArray("test") : QByteArray("submit")},
                       {"X-Cddbd-Note", (platform::AppInfo::Title() + QLatin1Char(' ') + defaultAppVersion()).toUtf8()},
                       {"Content-Length", QByteArray::number(body.size())}};
    request.withoutHeaders = {"Content-Type"};
    const platform::HttpResponse response = platform::HttpClient::perform(request);
    if (!response.completed()) {
        Q_EMIT ProtocolError(response.curlCode, response.errorText);
        return false;
    }
    return response.status == 200;
}

qint16 uFREEDB::ChooseInexactMatch(const QString &reply)
{
    QStringList rows;
    const QStringList lines = replyLines(reply);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i] == QLatin1String("."))
            break;
        rows << lines[i].section(QLatin1Char(' '), 2);
    }
    if (!m_chooser)
        return 1;
    return m_chooser(rows, m_allowSubmission && !m_queryLocalDatabase);
}

} // namespace discinfo
