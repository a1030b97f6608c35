#include "ImpressionTestSupport.h"

#include "TestSupport.h"

namespace impressiontest {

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
