#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the web addresses the program hands to the desktop, as a handler set with
// QDesktopServices::setUrlHandler(scheme, &recorder, "Open").
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void Open(const QUrl &url) { urls.append(url); }
};
