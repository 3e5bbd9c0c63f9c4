#include "dialogabout.h"
#include "ui_dialogabout.h"

#include <QCoreApplication>

#include "platform/appnames.h"

namespace {

// The version record of the program file; the platform reports it on Windows only.
const QString FileVersion = QStringLiteral(DALMIX_FILE_VERSION);

} // namespace

DialogAbout::DialogAbout(QWidget *parent)
    : WidgetOverlayContent(parent)
    , m_ui(std::make_unique<Ui::AboutDialog>())
{
    m_ui->setupUi(this);
    m_ui->lbAppNAme->setText(ApplicationTitle);
    m_ui->lbAppVersion->setText(VersionText());
}

DialogAbout::~DialogAbout() = default;

QString DialogAbout::VersionText()
{
    const QString version = QCoreApplication::applicationVersion();
    return VersionText(version.isEmpty() ? FileVersion : version);
}

QString DialogAbout::VersionText(const QString &version)
{
    const QChar dot(QLatin1Char('.'));
    const QString major = version.section(dot, 0, 0);
    QString minor = version.section(dot, 1, 1) + version.section(dot, 2, 2);
    if (minor.size() < 2)
        minor.prepend(QLatin1Char('0'));
    return major + dot + minor;
}

void DialogAbout::on_pushButton_clicked()
{
    Negative();
}
