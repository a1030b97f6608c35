#pragma once
// The CDDB client: reads a disc's table of contents and CD-Text through one
// of the three readers, computes the disc identifier, keeps the fields of the
// entry found and hands them out through accessors. It draws nothing: the
// album data dialog holds it out of sight and drives it.
//
// Properties and their write rules: CDDBServer takes only a host with a ".";
// EmailAddress takes only an address of the form text@x…… .…… (x a letter,
// digit or comma) and keeps it trimmed; a refused write keeps the old value.
// Every accepted write of a persisted property sets the change flag, so the
// host knows to save them. CDDBInterface, CDDBLanguage, PopUpLocTop,
// PopUpLocLeft and MediaDrive are shared by every instance.

#include "discinfo/CddbEntry.h"
#include "platform/HttpClient.h"
#include "platform/PropertyBag.h"
#include "platform/SecretStore.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

namespace discinfo {

class uFREEDB : public QObject {
    Q_OBJECT
public:
    // A public CDDB server; the user's choice replaces it.
    static const QString kDefaultServer;

    explicit uFREEDB(QObject *parent = nullptr);

    // Accessors (track numbers start at 1; out of range gives "" or 0).
    QString GetMediaID() const { return m_mediaId; }
    QString GetArtistName() const { return m_entry.ArtistName; }
    QString GetAlbumName() const { return m_entry.AlbumName; }
    QString GetAlbumCategory() const { return m_albumCategory; }
    QString GetAlbumGenre() const;
    qint16 GetAlbumLength() const { return m_albumLength; }
    qint16 GetAlbumTracks() const { return m_albumTracks; }
    QString GetAlbumNotes() const { return m_entry.AlbumNotes; }
    QString GetAlbumYear() const { return m_entry.AlbumYear; }
    QString GetAlbumRevision() const { return QString::number(m_entry.AlbumRevision); }
    QString GetTrackName(qint16 track) const;
    qint16 GetTrackTime(qint16 track) const;
    QString GetTrackNotes(qint16 track) const;
    QString GetCdText() const { return m_cdText; }

    // The identifier and lengths of a TOC string.
    QString CalMediaID(const QString &toc) const;
    qint32 CalAlbumlength(const QString &toc) const;
    QString CalTracklength(const QString &toc) const;

    // Property writes only.
    void setUseFirstMatch(bool value) { m_useFirstMatch = value; }
    void setAllowSubmission(bool value) { m_allowSubmission = value; }
    void setQueryLocalDatabase(bool value) { m_queryLocalDatabase = value; }
    static void setPopUpLocTop(qint32 value) { shared().popUpTop = value; }
    static void setPopUpLocLeft(qint32 value) { shared().popUpLeft = value; }

    // Properties read and written.
    QString AppName() const { return m_appName; }
    void setAppName(const QString &value);
    QString AppVersion() const { return m_appVersion; }
    // The program's version as major.minor.revision (missing parts 0).
    static QString defaultAppVersion();
    void setAppVersion(const QString &value);
    QString CDDBServer() const { return m_server; }
    void setCDDBServer(const QString &value);
    static qint32 CDDBInterface() { return shared().readerInterface; }
    void setCDDBInterface(qint32 value);
    qint32 CDDBMode() const { return m_mode; }
    void setCDDBMode(qint32 value);
    static qint32 CDDBLanguage() { return shared().language; }
    void setCDDBLanguage(qint32 value);
    QString EmailAddress() const { return m_email; }
    void setEmailAddress(const QString &value);
    QString CDDBFilePath() const { return m_filePath; }
    void setCDDBFilePath(const QString &value);

    bool useFirstMatch() const { return m_useFirstMatch; }
    bool allowSubmission() const { return m_allowSubmission; }
    bool queryLocalDatabase() const { return m_queryLocalDatabase; }
    static QString MediaDrive() { return shared().mediaDrive; }

    // "185" → "3:05".
    QString SecondsToTimeString(qint16 seconds) const;
    // The optical drives' letters, lower case, each followed by "|" ("d|e|").
    QString GetCdRoms() const;
    // Sets MediaDrive from the drive text; an audio disc has no volume
    // serial number, so the answer is "".
    QString GetMediaInfo(const QString &drive);
    // The TOC string of the disc in the drive through the reader chosen by
    // CDDBInterface (0: pass-through, device search, player positions in
    // turn; 1 to 3: that reader alone); "" when none succeeds. CdText
    // changes only when a reader succeeds.
    QString GetMediaTOC(const QString &drive);
    // Why the last GetMediaTOC read nothing, when the cause is the drive's
    // device refusing to open (errno: EACCES for a user outside the device's
    // group); 0 when a reader succeeded or the device opened (no disc).
    int mediaOpenError() const { return m_mediaOpenError; }
    // The device node the last GetMediaTOC read ("/dev/sr0"), "" when the
    // drive text names no optical drive.
    QString mediaDevice() const { return m_mediaDevice; }
    // 0 unless the TOC string is the last lookup's, submissions are allowed
    // and the lookup found something; then the lookup result.
    qint32 ReviseMediaEntry(const QString &toc) const;
    QString ErrDesc(qint32 errorNumber) const;

    // Persisted properties, in the host's property bag.
    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;
    bool propertiesChanged() const { return m_changed; }
    void clearPropertiesChanged() { m_changed = false; }

    // The lookup: the disc identifier and track lengths of the TOC string,
    // then the query and read on CDDBServer (or the local database). 0 no
    // match, 1 inexact match, 2 exact match. Failures are reported through
    // ProtocolError; the result then is 0. The description of a failure of
    // the exchange (transfer, HTTP or CDDB status, reply) is a short French
    // cause, with no text of the server's or libcurl's in it.
    qint32 LookupMediaByToc(const QString &toc);

    // ProtocolError number of a lookup without an e-mail address (the
    // greeting needs one).
    static constexpr qint32 kNoEmailAddress = 8880;
    // ProtocolError numbers of a server that answered, but not in CDDB
    // (no status line, an empty body), or not all of its reply (the body cut
    // short, a list or entry without its terminating "." line).
    static constexpr qint32 kUnreadableReply = 8888;
    static constexpr qint32 kIncompleteReply = 8889;

    // Chooses among several matches: the rows (artist / album of each), and
    // the flag the dialog takes; gives the row number from 1, or 0 for none.
    // Without one, the first match is taken, as closing the dialog does.
    using MatchChooser = std::function<qint16(const QStringList &rows, bool flag)>;
    void setMatchChooser(MatchChooser chooser) { m_chooser = std::move(chooser); }
    // Called at most pollIntervalMs apart while a request waits, so that the
    // host's window keeps painting.
    void setKeepPainted(std::function<void()> keepPainted) { m_keepPainted = std::move(keepPainted); }
    // The time a lookup's requests may take together (time spent choosing
    // not counted), each request's connect time-out, and the poll interval.
    void setNetworkTimes(int lookupBudgetMs, int connectTimeoutMs, int pollIntervalMs);

    // The server's list of CDDB sites reached over HTTP (the lines of a 210
    // "sites" reply holding "http", whole); their number, 0 on any failure.
    qint16 GetServerSites();
    // Site line `index` (from 1) whole; any other index lets the user choose
    // among the sites (host, latitude, longitude, description) and gives the
    // chosen site's host, "" for none.
    QString GetServer(qint16 index);
    QStringList serverSites() const { return m_serverSites; }
    using ServerChooser = std::function<qint16(const QStringList &rows)>;
    void setServerChooser(ServerChooser chooser) { m_serverChooser = std::move(chooser); }
    // Sends an entry to the server's submission script (test mode when
    // CDDBMode is 0); true only when the server answers HTTP 200. A category
    // or address holding a control character, or an entry holding letters
    // that Windows-1252 cannot hold (named in the error), is refused before
    // anything is sent.
    bool SubmitEntry(const QString &category, const QString &entry);

    qint32 lookupResult() const { return m_entry.LookupResult; }
    QString mediaToc() const { return m_mediaToc; }
    QString queryArgs() const { return m_queryArgs; }

Q_SIGNALS:
    void ProtocolError(qint32 number, const QString &description);

protected:
    // The entry state that a lookup clears first.
    void clearEntry();
    // The lookup in the database copied to disk under CDDBFilePath, through
    // the same reply interpretation and parser as the server's replies.
    void QueryLocalDb();
    void QueryServer();
    // The reply's text; none when the exchange failed (already reported).
    std::optional<QString> HttpGet(const QString &url);
    platform::HttpRequest request(const QString &url) const;
    void ParseQueryReply(const QString &reply);
    qint16 ChooseInexactMatch(const QString &reply);
    // The greeting of every request: "&hello=user+host+name+version".
    QString greeting(bool *ok) const;
    void parseEntry(const QString &reply) { ParseEntry(reply, m_entry); }

    CddbEntryFields m_entry;
    QString m_mediaToc;
    QString m_mediaId;
    QString m_queryArgs;
    QString m_albumCategory;
    qint16 m_albumLength = 0;
    qint16 m_albumTracks = 0;
    QList<qint32> m_trackTimes;
    QStringList m_serverSites;
    QString m_cdText;
    int m_mediaOpenError = 0;
    QString m_mediaDevice;

private:
    // One network operation (a lookup, the list of sites, a submission): its
    // time budget starts, the proxy credentials are read once for all its
    // requests and forgotten at its end.
    class Exchange {
    public:
        explicit Exchange(uFREEDB &client);
        ~Exchange();
        Exchange(const Exchange &) = delete;
        Exchange &operator=(const Exchange &) = delete;

    private:
        uFREEDB &m_client;
    };

    struct Shared {
        qint32 readerInterface = 0;
        qint32 language = 0;
        qint32 popUpTop = 0;
        qint32 popUpLeft = 0;
        QString mediaDrive;
    };
    static Shared &shared();

    QString m_appName;
    QString m_appVersion;
    QString m_server = kDefaultServer;
    qint32 m_mode = 0;
    QString m_email;
    QString m_filePath;
    bool m_useFirstMatch = true;
    bool m_allowSubmission = true;
    bool m_queryLocalDatabase = false;
    bool m_changed = false;

    MatchChooser m_chooser;
    ServerChooser m_serverChooser;
    std::function<void()> m_keepPainted;
    int m_lookupBudgetMs = 10000;
    int m_connectTimeoutMs = 5000;
    int m_pollIntervalMs = 100;
    qint64 m_budgetUsedMs = 0;
    platform::ProxyCredentials m_proxy;
    // The last greeting made, with the address, name and version it was
    // made from: every lookup sends it twice.
    struct Greeting {
        QString email, appName, appVersion, text;
        bool ok = false;
    };
    mutable std::optional<Greeting> m_greeting;
};

} // namespace discinfo
