#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include <QProcess>
#include <QThread>

// One busy child process per core while it lives: what runs beside it runs on a loaded machine.
class BusyCores
{
public:
    BusyCores()
    {
        for (int i = 0; i < std::max(1, QThread::idealThreadCount()); ++i) {
            m_children.push_back(std::make_unique<QProcess>());
            m_children.back()->start(QStringLiteral("sh"),
                                     {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
    }
    ~BusyCores()
    {
        for (const std::unique_ptr<QProcess> &child : m_children) {
            child->kill();
            child->waitForFinished();
        }
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> m_children;
};
