#include "warningcapture.h"

namespace {
QStringList g_warnings;
} // namespace

WarningCapture::WarningCapture()
    : m_previous(qInstallMessageHandler(&WarningCapture::Handler))
{
    g_warnings.clear();
}

WarningCapture::~WarningCapture()
{
    qInstallMessageHandler(m_previous);
}

bool WarningCapture::Contains(const QRegularExpression &pattern) const
{
    return !g_warnings.filter(pattern).isEmpty();
}

void WarningCapture::Handler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings.append(text);
}
