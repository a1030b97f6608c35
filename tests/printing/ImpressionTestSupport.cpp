#include "ImpressionTestSupport.h"

#include "TestSupport.h"

#include "platform/Settings.h"

#include <QRegularExpression>

namespace impressiontest {

QStringList backSummary(const ContenuImage &content, const QString &year, bool turned)
{
    static const QRegularExpression number(QStringLiteral("^\\d{3}$"));
    QStringList out;
    bool list = false;
    for (const EntreeJournal &e : content.journal) {
        if (e.genre == EntreeJournal::Genre::Photo) {
            out << QStringLiteral("photo %1").arg(e.pixels.width() - 100);
        } else if (e.genre == EntreeJournal::Genre::Texte) {
            if (e.texte == year) {
                out << QStringLiteral("infos");
            } else if (!list && number.match(e.texte).hasMatch()) {
                const double top = turned ? content.taille.width() - e.cellule.right() : e.cellule.top();
                out << QStringLiteral("pistes %1").arg(qRound(top / 15));
                list = true;
            }
        }
    }
    return out;
}

void storeSettings(const QString &section, const QString &settings)
{
    for (const QString &pair : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        platform::SaveSetting(section, pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
}

bool redNear(const QImage &page, int x, int y, bool across)
{
    for (int d = -2; d <= 2; ++d) {
        const QColor c = page.pixelColor(across ? x + d : x, across ? y : y + d);
        if (c.red() > 150 && c.green() < 120 && c.blue() < 120)
            return true;
    }
    return false;
}

QImage keepPdf(const QString &pdf, const QString &name)
{
    const QString base = testsupport::outputFolder() + QLatin1Char('/') + name;
    QFile::remove(base + QStringLiteral(".pdf"));
    if (!QFile::copy(pdf, base + QStringLiteral(".pdf")))
        return {};
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return {};
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), base + QStringLiteral(".pdf"), base})
        != 0)
        return {};
    return QImage(base + QStringLiteral(".png"));
}

} // namespace impressiontest
